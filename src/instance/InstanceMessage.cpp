// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "InstanceMessage.h"

#include <QDataStream>
#include <QIODevice>

namespace hourglide::platform {

namespace {
// Turns a verb into bytes for a socket and back. encode writes the magic number and then the
// verb's name as a byte array with its length in front; read checks that header in a first pass
// and takes the whole message in a second. Both directions share the stream version and the names
// from verbName, so changing either breaks the exchange with a process that uses the old one.
constexpr quint32 magic = 0x48474c31; // "HGL1"
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_0;
// Verb names are short; a longer string is not ours.
constexpr qsizetype longestVerb = 16;

std::optional<InstanceMessage::Verb> verbFromName(const QString& name)
{
    // A new verb must be added to this list too, or read reports it as malformed.
    for (auto verb : {InstanceMessage::Verb::Open, InstanceMessage::Verb::Quit,
                      InstanceMessage::Verb::Location, InstanceMessage::Verb::Acknowledge}) {
        if (InstanceMessage::verbName(verb) == name)
            return verb;
    }
    return std::nullopt;
}
} // namespace

QString InstanceMessage::verbName(Verb verb)
{
    switch (verb) {
    case Verb::Open:
        return QStringLiteral("open");
    case Verb::Quit:
        return QStringLiteral("quit");
    case Verb::Location:
        return QStringLiteral("location");
    case Verb::Acknowledge:
        return QStringLiteral("ack");
    }
    return {};
}

QByteArray InstanceMessage::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    // For Quit this makes 12 bytes: 4 of magic, 4 of length and 4 of text.
    out << magic << verbName(m_verb).toLatin1();
    return bytes;
}

std::optional<InstanceMessage> InstanceMessage::read(QIODevice* device, bool* malformed)
{
    if (malformed)
        *malformed = false;
    QDataStream in(device);
    in.setVersion(streamVersion);
    in.startTransaction();
    quint32 receivedMagic = 0;
    in >> receivedMagic;
    // With fewer than four bytes there, the status is not Ok and the number means nothing yet, so
    // it is not judged.
    if (in.status() == QDataStream::Ok && receivedMagic != magic) {
        in.abortTransaction();
        if (malformed)
            *malformed = true;
        return std::nullopt;
    }
    // The length comes first: refuse a long one before waiting for its bytes.
    quint32 length = 0;
    in >> length;
    if (in.status() == QDataStream::Ok && length > longestVerb) {
        in.abortTransaction();
        if (malformed)
            *malformed = true;
        return std::nullopt;
    }
    // Rewinds over the header, so that the second pass starts again at the magic number.
    in.rollbackTransaction();

    in.startTransaction();
    QByteArray name;
    in >> receivedMagic >> name;
    // If bytes are still missing, this rolls back and malformed stays false; the caller can try
    // again when more arrive.
    if (!in.commitTransaction())
        return std::nullopt;
    const std::optional<Verb> verb = verbFromName(QString::fromLatin1(name));
    if (!verb) {
        if (malformed)
            *malformed = true;
        return std::nullopt;
    }
    return InstanceMessage(*verb);
}

} // namespace hourglide::platform
