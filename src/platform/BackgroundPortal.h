// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace hourglide::platform {

// The desktop portal's Background interface, which starts a sandboxed application at login once the
// user allows it. The answer arrives later on the request object, as the Response signal.
class BackgroundPortal final : public QObject {
    Q_OBJECT

public:
    explicit BackgroundPortal(QObject* parent = nullptr);

    // Sends RequestBackground; false with a description when the portal could not be asked.
    bool request(bool autostart, const QStringList& commandline, const QString& reason, QString& error);

Q_SIGNALS:
    // autostart: whether login start is now on; error is empty when the portal granted the request.
    void answered(bool requested, bool autostart, const QString& error);

private Q_SLOTS:
    void handleResponse(uint response, const QVariantMap& results);

private:
    void listenOn(const QString& path);

    QString m_requestPath;
    bool m_requested = false;
    int m_tokenCounter = 0;
};

} // namespace hourglide::platform
