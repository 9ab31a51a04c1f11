// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LaunchAtLoginCard.h"

#include "CardFrame.h"
#include "ForegroundStyle.h"
#include "LaunchAtLogin.h"
#include "PageElements.h"
#include "TextStyles.h"
#include "ToggleSwitch.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace hourglide {

// Builds a card whose status line, switch and button mirror the two flags of one LaunchAtLogin
// model. User input goes to the model, and the widgets are then set from the model again by
// showStatus(), which the model's two change signals call as well. The wording comes from
// launchAtLoginStatusText(), which depends on nothing but its arguments. showStatus() uses all
// three child widgets, so the constructor calls it last.
QString launchAtLoginStatusText(bool requiresApproval, bool isEnabled)
{
    // Tested first, so it wins when both flags are true: (true, true) gives the approval line, not
    // the automatic start one.
    if (requiresApproval)
        return QStringLiteral("Approve in System Settings → Login Items");
    if (isEnabled)
        return QStringLiteral("Hourglide will start automatically");
    return QStringLiteral("You can change this any time in System Settings");
}

LaunchAtLoginCard::LaunchAtLoginCard(platform::LaunchAtLogin& launchAtLogin, QWidget* parent)
    : QWidget(parent), m_launchAtLogin(launchAtLogin)
{
    setObjectName(QStringLiteral("launchAtLoginCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new CardFrame(8);
    outer->addWidget(card);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(onboarding::symbolLabel(
        QStringLiteral("power"), ui::foregroundColor(ui::Foreground::Secondary), 16, QFont::Normal));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(onboarding::plainLabel(QStringLiteral("Launch at login"),
                                            ui::systemFont(12, QFont::Medium),
                                            ui::foregroundColor(ui::Foreground::Primary)));
    m_status =
        onboarding::plainLabel(QString(), ui::systemFont(10), ui::foregroundColor(ui::Foreground::Secondary));
    m_status->setObjectName(QStringLiteral("launchAtLoginStatus"));
    texts->addWidget(m_status);
    row->addLayout(texts);
    row->addStretch(1);

    m_switch = new ToggleSwitch;
    m_switch->setObjectName(QStringLiteral("launchAtLoginSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Launch at login"));
    row->addWidget(m_switch);
    // The switch shows what set() re-read, so a change that failed springs back.
    // Flipped by a click, Space or a screen reader's toggle action alike; showing the re-read state
    // flips it to what the model holds, which asks nothing more.
    connect(m_switch, &ToggleSwitch::toggled, this, [this](bool checked) {
        // showStatus() calls setChecked(), which can raise toggled again; this test ends that
        // second round. Say the model is off and set(true) fails: showStatus() unchecks the
        // switch, toggled(false) arrives, false equals isEnabled(), and nothing more is asked of
        // the model.
        if (checked == m_launchAtLogin.isEnabled())
            return;
        m_launchAtLogin.set(checked);
        // Called here rather than left to isEnabledChanged, because a failed change can leave the
        // flag as it was, with no change to signal.
        showStatus();
    });

    m_settingsButton = new QPushButton(QStringLiteral("Open Settings"));
    m_settingsButton->setObjectName(QStringLiteral("loginItemsSettingsButton"));
    m_settingsButton->setAutoDefault(false);
    onboarding::styleBordered(m_settingsButton, onboarding::ControlSize::Small);
    row->addWidget(m_settingsButton);
    connect(m_settingsButton, &QPushButton::clicked, this,
            [this] { m_launchAtLogin.openLoginItemsSettings(); });

    connect(&m_launchAtLogin, &platform::LaunchAtLogin::isEnabledChanged, this,
            &LaunchAtLoginCard::showStatus);
    connect(&m_launchAtLogin, &platform::LaunchAtLogin::requiresApprovalChanged, this,
            &LaunchAtLoginCard::showStatus);
    showStatus();
}

void LaunchAtLoginCard::showStatus()
{
    const bool approval = m_launchAtLogin.requiresApproval();
    const QString status = launchAtLoginStatusText(approval, m_launchAtLogin.isEnabled());
    m_status->setText(status);
    m_switch->setAccessibleDescription(status);
    m_settingsButton->setAccessibleDescription(status);
    // The switch and the button take turns in the same row: exactly one of the two is unhidden
    // after this method.
    m_switch->setVisible(!approval);
    // Set even while the switch is hidden, so it already has the right position when approval is
    // no longer pending.
    m_switch->setChecked(m_launchAtLogin.isEnabled());
    m_settingsButton->setVisible(approval);
}

} // namespace hourglide
