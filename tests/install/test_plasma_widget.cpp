// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString widgetDir = QStringLiteral(HOURGLIDE_PLASMA_WIDGET_DIR);

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The Plasma panel widget as the package installs it: what Plasma reads of its metadata, and the
// names it shares with the program.
class TestPlasmaWidget final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void metadataAsPlasmaReadsIt()
    {
        QJsonParseError error;
        const QJsonObject metadata =
            QJsonDocument::fromJson(read(widgetDir + "/metadata.json"), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject plugin = metadata.value("KPlugin").toObject();
        // The folder is named after the id, as Plasma looks packages up.
        QCOMPARE(plugin.value("Id").toString(), QDir(widgetDir).dirName());
        QCOMPARE(plugin.value("Id").toString(), QStringLiteral(HOURGLIDE_PLASMA_WIDGET_ID));
        QCOMPARE(plugin.value("Name").toString(), QStringLiteral("Hourglide"));
        QCOMPARE(plugin.value("Icon").toString(), QStringLiteral(HOURGLIDE_APP_ID));
        QCOMPARE(plugin.value("ServiceTypes").toVariant().toStringList(), QStringList{"Plasma/Applet"});
        QCOMPARE(metadata.value("X-Plasma-API").toString(), QStringLiteral("declarativeappletscript"));
        const QString mainScript = metadata.value("X-Plasma-MainScript").toString();
        QVERIFY(QFile::exists(widgetDir + "/contents/" + mainScript));
    }

    void theWidgetFindsTheProgram()
    {
        const QString qml = QString::fromUtf8(read(widgetDir + "/contents/ui/main.qml"));
        // Configured: no placeholder is left, and the names are the program's.
        QVERIFY(!qml.contains(u'@'));
        QVERIFY(qml.contains("readonly property string appID: \"" HOURGLIDE_APP_ID "\""));
        QVERIFY(qml.contains("readonly property string program: \"" HOURGLIDE_INSTALLED_BINARY "\""));
        QVERIFY(QFile::exists(widgetDir + "/contents/ui/PanelLabel.qml"));
    }

    // Plasma's own package tool takes it, where it is installed (Plasma's tools are optional here).
    void plasmaInstallsAndListsIt()
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("kpackagetool5"));
        if (tool.isEmpty())
            QSKIP("kpackagetool5 (Plasma's package tool) is not installed");
        // Into a data folder of its own, as a user's own widgets go.
        QTemporaryDir data;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        QProcess install;
        install.setProcessEnvironment(environment);
        install.start(tool, {"--type", "Plasma/Applet", "--install", widgetDir});
        QVERIFY(install.waitForFinished(10000));
        QCOMPARE(install.exitCode(), 0);
        QProcess list;
        list.setProcessEnvironment(environment);
        list.start(tool, {"--type", "Plasma/Applet", "--list"});
        QVERIFY(list.waitForFinished(10000));
        QVERIFY(QString::fromUtf8(list.readAllStandardOutput())
                    .split(u'\n')
                    .contains(HOURGLIDE_PLASMA_WIDGET_ID));
    }
};

QTEST_GUILESS_MAIN(TestPlasmaWidget)
#include "test_plasma_widget.moc"
