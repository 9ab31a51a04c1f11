// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Plain-text labels keep what they measured: the sizes must always be those a plain QLabel in the
// same state has, whatever was measured before.
#include "PlainTextLabel.h"
#include "TextStyles.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <functional>

using namespace hourglide::ui;

namespace {

using Change = std::function<void(QLabel&)>;

const QString explanation = QStringLiteral("These are the cities a typical distributed team covers. Uncheck "
                                           "what you do not need or add more after onboarding.");

// The sizes a layout asks a label for.
struct Sizes {
    // What QLabel::sizeHint gave, margins and frame included.
    QSize hint;
    QSize minimum;
    // One height per width tried in sizesOf, in that order; empty for a label that does not wrap.
    QList<int> heights;

    // Compares each member, so a field added here takes part in the QCOMPARE calls without further
    // code.
    bool operator==(const Sizes&) const = default;
};

Sizes sizesOf(const QLabel& label)
{
    Sizes sizes{label.sizeHint(), label.minimumSizeHint(), {}};
    if (label.wordWrap()) {
        // From no width at all, through widths that force many lines, to one wide enough for the
        // test texts to need few or one. The wrapping check matters because only a wrapped label's
        // height depends on its width.
        for (const int width : {0, 40, 120, 300, 436, 2000})
            sizes.heights.append(label.heightForWidth(width));
    }
    return sizes;
}

char* describe(const Sizes& sizes)
{
    QStringList heights;
    for (const int height : sizes.heights)
        heights.append(QString::number(height));
    // The caller owns the result: Qt Test frees what toString returns with delete[], which matches
    // the allocation in qstrdup.
    return qstrdup(qPrintable(QStringLiteral("hint %1×%2, minimum %3×%4, heights %5")
                                  .arg(sizes.hint.width())
                                  .arg(sizes.hint.height())
                                  .arg(sizes.minimum.width())
                                  .arg(sizes.minimum.height())
                                  .arg(heights.join(QLatin1Char(' ')))));
}

// The sizes of a fresh QLabel in the state that change leaves a plain label in.
Sizes referenceSizes(const QString& text, const QFont& font, const Change& change)
{
    QLabel reference;
    // A QLabel guesses the format by default; fixing it keeps the reference from reading a text as
    // rich text.
    reference.setTextFormat(Qt::PlainText);
    reference.setText(text);
    reference.setFont(font);
    // Applied last so that it can override the text, the font or the format set above, as it does
    // on the label under test.
    change(reference);
    return sizesOf(reference);
}

} // namespace

// Lets a Change be stored in a test data column and fetched again; it has to stand at global
// scope, before the first use as a column type.
Q_DECLARE_METATYPE(Change)

namespace QTest {
// Makes a failed QCOMPARE print both sets of sizes. The specialization must come before the first
// comparison of Sizes, so it stands ahead of the test class.
template <> char* toString(const Sizes& sizes)
{
    return describe(sizes);
}
} // namespace QTest

// Each test holds a label from plainTextLabel against a fresh QLabel brought to the same state, so
// no expected size is written down and the results do not depend on the installed fonts. The kept
// sizes outlive a label, so the order of measurements within a test matters.
class TestPlainTextLabel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void measuresAsQLabelDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("wrap");
        QTest::addRow("one line") << "New York" << systemFont(13, QFont::Medium) << false;
        QTest::addRow("flag") << "🇺🇦" << emojiFont(18) << false;
        QTest::addRow("zone id") << "America/Los_Angeles" << monospacedFont(10) << false;
        // With no text, what remains is the size QLabel gives an empty label, which need not be
        // zero.
        QTest::addRow("empty") << "" << systemFont(13) << false;
        QTest::addRow("wrapped explanation") << explanation << systemFont(12) << true;
        QTest::addRow("wrapped title")
            << "Pick your starting cities" << systemFont(18, QFont::DemiBold) << true;
        QTest::addRow("wrapped, right to left") << "שלום עולם, מה שלומך היום" << systemFont(12) << true;
    }

    // Measured twice (the second time from what was kept), the sizes are QLabel's own.
    void measuresAsQLabelDoes()
    {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(bool, wrap);
        const Change wrapping = [wrap](QLabel& label) { label.setWordWrap(wrap); };
        const Sizes expected = referenceSizes(text, font, wrapping);
        for (int pass = 0; pass < 2; ++pass) {
            // A new label in each pass: the second can match quickly only through sizes kept
            // outside the label. It has no parent, so the pointer owns it.
            std::unique_ptr<QLabel> label(plainTextLabel(text, font));
            wrapping(*label);
            QCOMPARE(sizesOf(*label), expected);
        }
    }

    void aChangedLabelIsMeasuredAnew_data()
    {
        // The explicit Change(...) around each lambda is needed, since the type streamed into a
        // row must be exactly the column's type.
        QTest::addColumn<Change>("change");
        QTest::addRow("text") << Change([](QLabel& l) { l.setText(QStringLiteral("Lviv")); });
        QTest::addRow("longer text") << Change([](QLabel& l) { l.setText(explanation + explanation); });
        QTest::addRow("font size") << Change([](QLabel& l) { l.setFont(systemFont(16)); });
        // The starting font is size 12 in the default weight, so weight alone changes here.
        QTest::addRow("font weight") << Change([](QLabel& l) { l.setFont(systemFont(12, QFont::Bold)); });
        QTest::addRow("fallback families") << Change([](QLabel& l) { l.setFont(emojiFont(12)); });
        QTest::addRow("no wrapping") << Change([](QLabel& l) { l.setWordWrap(false); });
        QTest::addRow("margin") << Change([](QLabel& l) { l.setMargin(7); });
        QTest::addRow("indent") << Change([](QLabel& l) { l.setIndent(12); });
        QTest::addRow("contents margins") << Change([](QLabel& l) { l.setContentsMargins(3, 9, 5, 2); });
        QTest::addRow("frame") << Change([](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); });
        QTest::addRow("minimum size") << Change([](QLabel& l) { l.setMinimumSize(90, 80); });
        QTest::addRow("maximum width") << Change([](QLabel& l) { l.setMaximumWidth(150); });
        QTest::addRow("style sheet padding")
            << Change([](QLabel& l) { l.setStyleSheet(QStringLiteral("QLabel { padding: 6px 11px; }")); });
        QTest::addRow("selectable") << Change(
            [](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); });
        QTest::addRow("rich text") << Change([](QLabel& l) {
            // Leaves plain text altogether: format and text both change on a label already
            // measured as plain.
            l.setTextFormat(Qt::RichText);
            l.setText(QStringLiteral("<b>Pick</b> your <i>starting</i> cities"));
        });
    }

    // A label measured in one state and then changed has the sizes of a fresh label in the new state.
    void aChangedLabelIsMeasuredAnew()
    {
        QFETCH(Change, change);
        const QFont font = systemFont(12);
        const Change wrapped = [](QLabel& label) { label.setWordWrap(true); };
        std::unique_ptr<QLabel> label(plainTextLabel(explanation, font));
        wrapped(*label);
        // Besides checking the start, this measures the label before the change; without it there
        // would be no earlier sizes to be wrongly reused.
        QCOMPARE(sizesOf(*label), referenceSizes(explanation, font, wrapped));
        change(*label);
        // Wrapping goes first, as on the label under test; the other way round it would undo the
        // "no wrapping" row.
        const Sizes expected = referenceSizes(explanation, font, [&](QLabel& l) {
            wrapped(l);
            change(l);
        });
        QCOMPARE(sizesOf(*label), expected);
        // And the state before is still measured right by another label.
        std::unique_ptr<QLabel> other(plainTextLabel(explanation, font));
        wrapped(*other);
        // Fails if the changed label's sizes were stored in place of those for the first state.
        QCOMPARE(sizesOf(*other), referenceSizes(explanation, font, wrapped));
    }

    // More texts than are kept: the early ones are let go and measured right again, and the last
    // ones are still right.
    void keepsABoundedNumber()
    {
        const QFont font = systemFont(12);
        // Each text below is different, so this asks for 50 more entries than the limit.
        const int count = PlainTextLabel::keptSizes + 50;
        const auto text = [](int i) { return QStringLiteral("City number %1").arg(i); };
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<QLabel> label(plainTextLabel(text(i), font));
            // Called for its effect alone: measuring is what makes an entry.
            label->sizeHint();
        }
        // Samples rather than repeating them all: 0, 97, 194 and so on. Number 0 was measured
        // first, with at least keptSizes + 49 other texts after it.
        for (int i = 0; i < count; i += 97) {
            std::unique_ptr<QLabel> label(plainTextLabel(text(i), font));
            QCOMPARE(sizesOf(*label), referenceSizes(text(i), font, [](QLabel&) {}));
        }
    }
};

QTEST_MAIN(TestPlainTextLabel)
#include "test_plain_text_label.moc"
