// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BrandFooter.h"

#include "AccessibleRoles.h"
#include "BuildConfig.h"
#include "Divider.h"
#include "ForegroundStyle.h"
#include "Links.h"
#include "PlainButton.h"
#include "TextStyles.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace hourglide {

namespace {
// Builds the strip of buttons and keeps the two flags behind its toggles. The constructor lays out
// the buttons and wires their clicks, either to a toggle, to a signal or to the site link.
// toggleAdd and toggleRemove change the flags, refresh the labels and then emit showingChanged,
// while setShowing takes flags from outside and refreshes the labels silently, so the owner can
// answer the signal without starting a loop. The site address is parsed once and shared by the
// link's text, description and click.
const QUrl& websiteUrl()
{
    static const QUrl url(QString::fromUtf8(build::websiteUrl));
    return url;
}
} // namespace

BrandFooter::BrandFooter(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("brandFooter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ui::Divider(this));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(12);
    column->addLayout(row);

    const QFont font = ui::systemFont(11);
    // Each call appends to the row at once, so the order of the calls is the order on screen, and
    // the stretch between them pushes the later buttons to the right edge.
    auto button = [&](const QString& text, const QString& name) {
        auto* b = new PlainButton(text, this);
        b->setObjectName(name);
        b->setFont(font);
        ui::setForeground(b, ui::Foreground::Secondary);
        row->addWidget(b, 0, Qt::AlignVCenter);
        return b;
    };
    m_add = button(QStringLiteral("Add city"), QStringLiteral("addToggle"));
    m_remove = button(QStringLiteral("Remove city"), QStringLiteral("removeToggle"));
    row->addStretch(1);

    // The site's host with an arrow after it.
    PlainButton* link = button(websiteHost(), QStringLiteral("websiteLink"));
    link->setSymbol(QStringLiteral("arrow.up.right"), 8, QFont::DemiBold);
    ui::setAccessibleRole(link, QAccessible::Link);
    link->setAccessibleDescription(QStringLiteral("Opens ") + websiteUrl().toString() +
                                   QStringLiteral(" in the browser"));

    PlainButton* welcomeButton = button(QStringLiteral("Welcome"), QStringLiteral("welcomeButton"));
    PlainButton* quit = button(QStringLiteral("Quit"), QStringLiteral("quitButton"));
    // The shortcut emits quitRequested directly rather than clicking the button. As its child, it
    // works while the button's window is active.
    auto* quitShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), quit);
    connect(quitShortcut, &QShortcut::activated, this, &BrandFooter::quitRequested);

    connect(m_add, &PlainButton::clicked, this, &BrandFooter::toggleAdd);
    connect(m_remove, &PlainButton::clicked, this, &BrandFooter::toggleRemove);
    connect(link, &PlainButton::clicked, this, [] { platform::openLink(websiteUrl()); });
    connect(welcomeButton, &PlainButton::clicked, this, &BrandFooter::welcomeRequested);
    connect(quit, &PlainButton::clicked, this, &BrandFooter::quitRequested);
}

// Stores both flags as given. Only the toggles enforce that one panel excludes the other, so pass
// at most one true.
void BrandFooter::setShowing(bool add, bool remove)
{
    m_showingAdd = add;
    m_showingRemove = remove;
    updateLabels();
}

QString BrandFooter::websiteHost()
{
    return websiteUrl().host();
}

void BrandFooter::toggleAdd()
{
    // With the remove panel open the flags are (false, true); this turns them into (true, false)
    // and reports both in one signal.
    m_showingAdd = !m_showingAdd;
    if (m_showingAdd)
        m_showingRemove = false;
    updateLabels();
    // Emitted last, so a slot that reads the flags or calls setShowing finds them settled.
    Q_EMIT showingChanged(m_showingAdd, m_showingRemove);
}

void BrandFooter::toggleRemove()
{
    m_showingRemove = !m_showingRemove;
    if (m_showingRemove)
        m_showingAdd = false;
    updateLabels();
    Q_EMIT showingChanged(m_showingAdd, m_showingRemove);
}

void BrandFooter::updateLabels()
{
    m_add->setText(m_showingAdd ? QStringLiteral("Done adding") : QStringLiteral("Add city"));
    m_remove->setText(m_showingRemove ? QStringLiteral("Done removing") : QStringLiteral("Remove city"));
    // The two texts of a toggle differ in width, so the layout has to ask for the size again.
    m_add->updateGeometry();
    m_remove->updateGeometry();
}

} // namespace hourglide
