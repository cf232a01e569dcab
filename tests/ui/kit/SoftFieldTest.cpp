/*
 * Tests the kit's card input fields through their shared SoftField base: size, masking, the symbol
 * slot, and the two change signals, which differ in whether text set from code is reported.
 */
#include "ui/kit/SoftSecureField.h"
#include "ui/kit/SoftTextField.h"
#include "ui/kit/SymbolView.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(SoftFieldTest, PlainAndSecureFieldsShareTheCardAndDifferInMasking)
{
    SoftTextField plain(QStringLiteral("Password"), QStringLiteral("lock"));
    SoftSecureField secure(QStringLiteral("Password"), QStringLiteral("lock"));
    for (SoftField *field : std::initializer_list<SoftField *>{&plain, &secure}) {
        field->resize(400, 100);
        field->show();
        // The card stays 58 high even though 100 was requested, and the symbol slot is 22 wide in
        // both kinds.
        EXPECT_EQ(field->height(), 58);
        EXPECT_EQ(field->findChild<SymbolView *>()->width(), 22);
        EXPECT_EQ(field->lineEdit()->placeholderText(), QStringLiteral("Password"));
        EXPECT_EQ(field->lineEdit()->accessibleName(), QStringLiteral("Password"));
    }
    EXPECT_EQ(plain.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(secure.lineEdit()->echoMode(), QLineEdit::Password);
}

TEST(SoftFieldTest, AnUnknownSymbolLeavesItsSlotEmptyAndTheInputInPlace)
{
    SoftTextField known(QStringLiteral("Email address"), QStringLiteral("envelope"));
    SoftTextField unknown(QStringLiteral("Email address"), QStringLiteral("no.such.symbol"));
    for (SoftField *field : std::initializer_list<SoftField *>{&known, &unknown}) {
        field->resize(400, 58);
        field->show();
    }
    // An unknown symbol still reserves its slot, so the line edit sits exactly where it does in
    // the field with a known symbol.
    EXPECT_EQ(known.lineEdit()->geometry(), unknown.lineEdit()->geometry());
}

TEST(SoftFieldTest, TypingIsReportedAndTextSetByTheCallerIsNot)
{
    SoftTextField field(QStringLiteral("Email address"), QStringLiteral("envelope"));
    field.show();
    QSignalSpy edited(&field, &SoftField::textEdited);

    field.setText(QStringLiteral("set@example.com"));
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("set@example.com"));
    // Setting text from code is not editing, so textEdited stays at zero.
    EXPECT_EQ(edited.count(), 0);

    field.setText({});
    QTest::keyClicks(field.lineEdit(), QStringLiteral("ab"));
    // Typing two keys emits textEdited twice, once per key, and the last signal carries the whole
    // text.
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited.last().first().toString(), QStringLiteral("ab"));
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
}

TEST(SoftFieldTest, EveryChangeOfTheTextIsReported)
{
    SoftSecureField field(QStringLiteral("Password"), QStringLiteral("lock"));
    field.show();
    QSignalSpy changed(&field, &SoftField::textChanged);

    field.setText(QStringLiteral("set"));
    QTest::keyClicks(field.lineEdit(), QStringLiteral("ab"));
    // As a screen reader sets a field's text.
    QAccessible::queryAccessibleInterface(field.lineEdit())->setText(QAccessible::Value, QStringLiteral("told"));
    // Four changes: setText, two typed keys and the accessibility write; unlike textEdited,
    // textChanged reports every source.
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.last().first().toString(), QStringLiteral("told"));
    EXPECT_EQ(field.text(), QStringLiteral("told"));
}
