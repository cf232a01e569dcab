/*
 * Tests the sign-in form: its starting state, when the sign-in button is enabled, what the sign-in
 * request sends, how the base URL field trades values with the model, and the tab order. Fields
 * are SoftField wrappers found by object name, and the input helper reaches their inner line edit,
 * where typing and focus happen. LoginViewCodeTest reruns the request check once with an empty
 * two-factor code and once with a filled one.
 */
#include "ShellTestSupport.h"

#include "ui/kit/SoftButton.h"
#include "ui/kit/SoftField.h"
#include "ui/shell/BaseURLField.h"
#include "ui/shell/LoginView.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

class LoginViewTest : public ShellTest
{
protected:
    QLineEdit *input(LoginView &view, const char *name)
    {
        auto *field = view.findChild<SoftField *>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        // Reports a missing field by name without stopping the test, then returns null.
        return field ? field->lineEdit() : nullptr;
    }
    SoftButton *signInButton(LoginView &view) { return view.findChild<SoftButton *>(QStringLiteral("signInButton")); }
};

}

TEST_F(LoginViewTest, StartsEmptyWithTheDisclosureClosedAndSignInDisabled)
{
    LoginView view(makeModel());
    view.show();
    EXPECT_TRUE(input(view, "emailField")->text().isEmpty());
    EXPECT_TRUE(input(view, "passwordField")->text().isEmpty());
    EXPECT_TRUE(input(view, "twoFactorField")->text().isEmpty());
    EXPECT_EQ(input(view, "passwordField")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(input(view, "twoFactorField")->echoMode(), QLineEdit::Normal);
    // The base URL field sits behind the advanced disclosure and stays hidden until the toggle is
    // clicked.
    EXPECT_FALSE(view.findChild<BaseURLField *>()->isVisible());
    EXPECT_FALSE(signInButton(view)->isEnabled());
}

TEST_F(LoginViewTest, StartsWithTheStoredEmail)
{
    storeDefault(QStringLiteral("apiEmail"), QStringLiteral("stored@example.com"));
    LoginView view(makeModel());
    EXPECT_EQ(input(view, "emailField")->text(), QStringLiteral("stored@example.com"));
}

TEST_F(LoginViewTest, SignInIsEnabledOnlyWithEmailAndPassword)
{
    // Only emptiness counts: a lone space in either field is enough to enable sign in, so no text
    // is trimmed.
    struct Case {
        const char *email;
        const char *password;
        bool enabled;
    } cases[] = {
        {"", "", false}, {"a@b.c", "", false}, {"", "secret", false}, {"a@b.c", " ", true}, {" ", "x", true},
    };
    LoginView view(makeModel());
    view.show();
    for (const Case &c : cases) {
        for (const auto &[name, text] : {std::pair{"emailField", c.email}, std::pair{"passwordField", c.password}}) {
            QLineEdit *edit = input(view, name);
            // Cleared first so that each case starts from its own texts, not from the previous
            // case's.
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        EXPECT_EQ(signInButton(view)->isEnabled(), c.enabled) << "'" << c.email << "' / '" << c.password << "'";
    }
}

TEST_F(LoginViewTest, SignInFollowsTextSetWithoutKeys)
{
    using Set = std::function<void(QLineEdit *, const QString &)>;
    const struct {
        const char *how;
        Set set;
    } cases[] = {
        {"by the program", [](QLineEdit *edit, const QString &text) { edit->setText(text); }},
        {"by assistive technology",
         [](QLineEdit *edit, const QString &text) {
             // Sets the value through the accessibility interface, the way a screen reader would,
             // which changes the text without any key events.
             QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, text);
         }},
    };
    for (const auto &c : cases) {
        LoginView view(makeModel());
        view.show();
        c.set(input(view, "emailField"), QStringLiteral("a@b.c"));
        c.set(input(view, "passwordField"), QStringLiteral("secret"));
        EXPECT_TRUE(signInButton(view)->isEnabled()) << c.how;

        // Emptying the password again disables the button, so the enabled state is checked again
        // on every change.
        c.set(input(view, "passwordField"), QString());
        EXPECT_FALSE(signInButton(view)->isEnabled()) << c.how;
    }
}

namespace {

struct CodeCase {
    const char *code;
    bool codeSent;
};

class LoginViewCodeTest : public LoginViewTest, public ::testing::WithParamInterface<CodeCase>
{
};

}

TEST_P(LoginViewCodeTest, SignInSendsWhatWasTypedAndTheCodeOnlyWhenGiven)
{
    AppModel &appModel = makeModel();
    LoginView view(appModel);
    view.show();
    QTest::keyClicks(input(view, "emailField"), QString::fromLatin1(email));
    QTest::keyClicks(input(view, "passwordField"), QString::fromLatin1(password));
    QTest::keyClicks(input(view, "twoFactorField"), QString::fromLatin1(GetParam().code));
    // Clicks the centre of faceRect rather than the centre of the widget; toPoint rounds that
    // centre to whole pixels.
    QTest::mouseClick(signInButton(view), Qt::LeftButton, {}, signInButton(view)->faceRect().center().toPoint());

    QTRY_COMPARE(requestCount(QStringLiteral("POST"), QStringLiteral("session")), 1);
    QJsonObject body;
    // The body comes from the last request whose path ends in session, and the count check above
    // means there is only one.
    for (const RecordedRequest &request : service.requests()) {
        if (request.path.endsWith(QStringLiteral("session")))
            body = request.jsonBody();
    }
    EXPECT_EQ(body.value(QStringLiteral("email_address")).toString(), QString::fromLatin1(email));
    // An empty code is left out of the body altogether rather than sent as an empty string.
    EXPECT_EQ(body.contains(QStringLiteral("code")), GetParam().codeSent);
    QTRY_VERIFY(appModel.isAuthenticated());
}

INSTANTIATE_TEST_SUITE_P(Codes, LoginViewCodeTest, ::testing::Values(CodeCase{"", false}, CodeCase{"123456", true}));

TEST_F(LoginViewTest, BaseURLReachesTheModelWhenEditingFinishes)
{
    AppModel &appModel = makeModel();
    LoginView view(appModel);
    view.show();
    view.findChild<QToolButton *>(QStringLiteral("advancedToggle"))->click();
    auto *field = view.findChild<BaseURLField *>();
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), service.baseUrl());

    // Activating the window lets setFocus take effect, so the field counts as being edited.
    QApplication::setActiveWindow(&view);
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("http://example.test/api"));
    // Typing alone leaves the model unchanged until editing finishes.
    EXPECT_EQ(appModel.apiBaseURL(), service.baseUrl()) << "not per keystroke";

    // A value the model publishes meanwhile does not overwrite what is being typed.
    appModel.setApiBaseURL(QStringLiteral("http://published.test/api"));
    EXPECT_EQ(field->text(), QStringLiteral("http://example.test/api"));

    // Return finishes editing, and the typed text reaches the model rather than the published one.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(appModel.apiBaseURL(), QStringLiteral("http://example.test/api"));
}

TEST_F(LoginViewTest, ModelValueShowsWhileTheFieldIsNotBeingEdited)
{
    AppModel &appModel = makeModel();
    LoginView view(appModel);
    auto *field = view.findChild<BaseURLField *>();
    appModel.setApiBaseURL(QStringLiteral("http://other.test/api/v1"));
    // While the field has no focus, a change in the model shows up in it at once.
    EXPECT_EQ(field->text(), QStringLiteral("http://other.test/api/v1"));
}

TEST_F(LoginViewTest, TabWalksTheFormInOrder)
{
    LoginView view(makeModel());
    view.show();
    QApplication::setActiveWindow(&view);
    // Keyboard focus moves only in an active window, so the test stops here if activation never
    // comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::keyClicks(input(view, "emailField"), QStringLiteral("a@b.c"));
    QTest::keyClicks(input(view, "passwordField"), QStringLiteral("pw"));
    // The fields are filled so that sign in is enabled and can take focus; focus then starts from
    // the email field.
    input(view, "emailField")->setFocus();

    // The expected focus after each Tab. The hidden base URL field is passed over, because the
    // disclosure starts closed.
    const QWidget *expected[] = {input(view, "passwordField"), input(view, "twoFactorField"),
                                 view.findChild<QToolButton *>(QStringLiteral("advancedToggle")), signInButton(view)};
    for (const QWidget *widget : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), widget) << widget->objectName().toStdString() << " got " << QApplication::focusWidget()->metaObject()->className() << " " << QApplication::focusWidget()->objectName().toStdString() << " " << QApplication::focusWidget()->parentWidget()->objectName().toStdString();
    }
}
