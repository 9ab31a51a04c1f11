// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "InstanceMessage.h"
#include "SingleInstance.h"

#include <QBuffer>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <thread>

using namespace hourglide::platform;
using Verb = InstanceMessage::Verb;

// Lets a Verb travel inside a QVariant, which the data columns and the recorded signal arguments
// read with value<Verb>() depend on.
Q_DECLARE_METATYPE(hourglide::platform::InstanceMessage::Verb)

class TestSingleInstance final : public QObject {
    Q_OBJECT

private:
    // Counts up before each test and each data row, giving test.instance.1, test.instance.2 and so
    // on. A socket or lock from one test therefore cannot affect the next.
    int m_round = 0;
    QString m_key;

private Q_SLOTS:
    void init() { m_key = QStringLiteral("test.instance.%1").arg(++m_round); }

    void messagesSurviveTheRoundTrip_data()
    {
        QTest::addColumn<Verb>("verb");
        QTest::addRow("open") << Verb::Open;
        QTest::addRow("quit") << Verb::Quit;
        QTest::addRow("location") << Verb::Location;
        QTest::addRow("acknowledge") << Verb::Acknowledge;
    }

    void messagesSurviveTheRoundTrip()
    {
        QFETCH(Verb, verb);
        QByteArray bytes = InstanceMessage(verb).encode();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Starts as the opposite of what is expected, so the check below fails if read() leaves it
        // untouched.
        bool malformed = true;
        const std::optional<InstanceMessage> read = InstanceMessage::read(&buffer, &malformed);
        QVERIFY(read);
        QVERIFY(!malformed);
        QCOMPARE(read->verb(), verb);
        // The message is consumed to its last byte; anything left over would be taken for the
        // start of the next one.
        QVERIFY(buffer.atEnd());
    }

    void aPartialMessageWaitsForTheRest()
    {
        const QByteArray whole = InstanceMessage(Verb::Quit).encode();
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        // Tries each incomplete length, from one byte to one short of the whole, so the cut falls
        // inside each field and between them.
        for (qsizetype cut = 1; cut < whole.size(); ++cut) {
            buffer.buffer() = whole.left(cut);
            buffer.seek(0);
            bool malformed = true;
            QVERIFY2(!InstanceMessage::read(&buffer, &malformed), qPrintable(QString::number(cut)));
            QVERIFY(!malformed);
            // An incomplete message is neither read nor malformed, and the position goes back to
            // the start. Otherwise the bytes already taken would be missing when the rest arrives.
            QCOMPARE(buffer.pos(), 0);
        }
    }

    void foreignBytesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray wrongMagic;
        {
            QDataStream out(&wrongMagic, QIODevice::WriteOnly);
            // QDataStream writes the number as four bytes, then the array as a four-byte length
            // and its content: 4 + 4 + 4 = 12 bytes here. Only the leading number is wrong.
            out << quint32(0x12345678) << QByteArray("open");
        }
        QByteArray unknownVerb;
        {
            QDataStream out(&unknownVerb, QIODevice::WriteOnly);
            out << quint32(0x48474c31) << QByteArray("rm -rf");
        }
        QByteArray hugeLength;
        {
            QDataStream out(&hugeLength, QIODevice::WriteOnly);
            // Announces 2,147,483,647 bytes and sends none. It must be refused on the length
            // alone; treated as a partial message, it would keep the reader waiting for data that
            // never comes.
            out << quint32(0x48474c31) << quint32(0x7fffffff);
        }
        QTest::addRow("another magic number") << wrongMagic;
        QTest::addRow("an unknown verb") << unknownVerb;
        QTest::addRow("a length no verb has, before its bytes arrive") << hugeLength;
        // Has no framing at all: its first four bytes, "GET ", are read as the leading number and
        // do not match.
        QTest::addRow("text") << QByteArray("GET / HTTP/1.0\r\n\r\n");
    }

    void foreignBytesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        bool malformed = false;
        QVERIFY(!InstanceMessage::read(&buffer, &malformed));
        QVERIFY(malformed);
    }

    void theFirstIsPrimaryAndLaterOnesDeliver()
    {
        SingleInstance first(m_key);
        QCOMPARE(first.becomePrimaryOrSend(Verb::Open), SingleInstance::Role::Primary);
        QSignalSpy received(&first, &SingleInstance::received);

        // The second runs its blocking exchange on another thread while this one serves.
        SingleInstance::Role secondRole = SingleInstance::Role::Failed;
        std::thread second([&] {
            SingleInstance other(m_key);
            secondRole = other.becomePrimaryOrSend(Verb::Open);
        });
        // Has to come before join(). The first instance answers from this thread's event loop, and
        // joining at once would stop that loop while the other thread waits for the answer.
        QTRY_COMPARE(received.size(), 1);
        second.join();
        // Read only after join(), so the two threads do not touch the variable at the same time.
        QCOMPARE(secondRole, SingleInstance::Role::Delivered);
        QCOMPARE(received.at(0).at(0).value<Verb>(), Verb::Open);

        bool sent = false;
        // send() is static: a message can be delivered without an object that might itself become
        // primary.
        std::thread quitter([&] { sent = SingleInstance::send(m_key, Verb::Quit); });
        QTRY_COMPARE(received.size(), 2);
        quitter.join();
        QVERIFY(sent);
        QCOMPARE(received.at(1).at(0).value<Verb>(), Verb::Quit);
    }

    void theSocketIsTheUsersOnly()
    {
        SingleInstance first(m_key);
        QCOMPARE(first.becomePrimaryOrSend(Verb::Open), SingleInstance::Role::Primary);
        const QFileInfo socket(SingleInstance::socketPath(m_key));
        QVERIFY(socket.exists());
        // Masks out the owner's bits and requires that no read or write bit for group or others is
        // left.
        QCOMPARE(socket.permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    // The key is new for this test, so nobody listens on its socket.
    void sendingWithoutAnInstanceFails() { QVERIFY(!SingleInstance::send(m_key, Verb::Open, 500)); }

    void aLeftoverSocketDoesNotBlockANewStart()
    {
        // A crashed instance leaves its socket file behind (its lock dies with it).
        QLocalServer leftover;
        QVERIFY(leftover.listen(SingleInstance::socketPath(m_key)));
        leftover.close();
        QFile stale(SingleInstance::socketPath(m_key));
        // QLocalServer may remove its socket file on closing. A plain file then takes its place,
        // so the path is occupied either way when the new instance starts.
        if (!stale.exists()) {
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.close();
        }
        SingleInstance instance(m_key);
        QCOMPARE(instance.becomePrimaryOrSend(Verb::Open), SingleInstance::Role::Primary);
    }

    void aPeerThatSaysNothingUsefulIsDropped()
    {
        SingleInstance first(m_key);
        QCOMPARE(first.becomePrimaryOrSend(Verb::Open), SingleInstance::Role::Primary);
        QSignalSpy received(&first, &SingleInstance::received);
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::socketPath(m_key));
        // Works although the server shares this thread: the system completes the connection before
        // the server accepts it.
        QVERIFY(socket.waitForConnected(1000));
        socket.write("not a message at all, and rather long");
        // The server runs in this same event loop, reads a wrong leading number and hangs up. The
        // closed connection shows on the client's side, and no verb is reported.
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(received.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
