/*
 * Tests the content view, which swaps between the sign-in form and the timer panel as the model's
 * token changes. It also keeps a single error alert tied to the model's error message and opens a
 * settings sheet from its gear action. Each test builds the view over a fixture model, sometimes
 * with a stored token, and drives it through child widgets found by object name. The helpers fill
 * in and submit the form, open the sheet, and press the alert's OK button.
 */
#include "ShellTestSupport.h"

#include "ui/kit/SoftButton.h"
#include "ui/kit/SoftField.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/LoginView.h"
#include "ui/shell/TimerDashboardView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class ContentViewTest : public ShellTest
{
protected:
    // Types the credentials key by key so the form's own enable logic sees them, then clicks sign
    // in. The reply arrives later, so callers wait with QTRY.
    void signInThroughTheForm(ContentView &view)
    {
        auto *form = view.findChild<LoginView *>();
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(form->findChild<SoftField *>(QStringLiteral("emailField"))->lineEdit(), QString::fromLatin1(email));
        QTest::keyClicks(form->findChild<SoftField *>(QStringLiteral("passwordField"))->lineEdit(),
                         QString::fromLatin1(password));
        form->findChild<SoftButton *>(QStringLiteral("signInButton"))->click();
    }

    // Shows the view and opens its settings sheet the way the gear button does.
    static QPointer<QDialog> openSettingsSheet(ContentView &view)
    {
        view.show();
        // Returned as a QPointer so callers can wait for the sheet to become null once it is
        // closed and deleted.
        view.settingsAction()->trigger();
        return view.settingsSheet();
    }

    static QLineEdit *baseURLInput(QDialog *sheet)
    {
        return sheet->findChild<SoftField *>(QStringLiteral("baseURLField"))->lineEdit();
    }

    static void pressOK(QMessageBox *alert)
    {
        // An ASSERT in a void helper only returns from the helper; the failure is recorded, but
        // the calling test carries on.
        ASSERT_NE(alert, nullptr);
        auto *ok = alert->findChild<QPushButton *>(QStringLiteral("errorAlertOK"));
        ASSERT_NE(ok, nullptr);
        ok->click();
    }
};

}

TEST_F(ContentViewTest, SignedOutShowsTheFormAndNoSettingsButton)
{
    ContentView view(makeModel());
    view.show();
    EXPECT_NE(view.findChild<LoginView *>(), nullptr);
    EXPECT_EQ(view.findChild<TimerDashboardView *>(), nullptr);
    EXPECT_FALSE(view.settingsAction()->isVisible());
    EXPECT_EQ(view.errorAlert(), nullptr);
}

TEST_F(ContentViewTest, StoredTokenShowsThePanelAtOnce)
{
    // A token given at construction shows the panel straight away, without a turn of the event
    // loop.
    ContentView view(makeModel(QStringLiteral("stored-token")));
    EXPECT_NE(view.findChild<TimerDashboardView *>(), nullptr);
    EXPECT_TRUE(view.settingsAction()->isVisible());
}

TEST_F(ContentViewTest, SignInSwitchesToThePanelAndSignOutBringsBackAFreshForm)
{
    AppModel &appModel = makeModel();
    ContentView view(appModel);
    view.show();
    signInThroughTheForm(view);
    QTRY_VERIFY(view.findChild<TimerDashboardView *>() != nullptr);
    QTRY_VERIFY(view.findChild<LoginView *>() == nullptr);
    EXPECT_TRUE(view.settingsAction()->isVisible());

    // A re-published token (equal value) keeps the panel it has.
    auto *panel = view.findChild<TimerDashboardView *>();
    appModel.refreshCurrentMode();
    // Waiting for the project list makes sure the refresh has finished before the panel pointers
    // are compared.
    QTRY_COMPARE(appModel.projectList().isEmpty(), false);
    EXPECT_EQ(view.findChild<TimerDashboardView *>(), panel);

    view.settingsAction()->trigger();
    ASSERT_NE(view.settingsSheet(), nullptr);
    EXPECT_EQ(view.settingsSheet()->width(), 500);
    view.settingsSheet()->findChild<QAbstractButton *>(QStringLiteral("signOutButton"))->click();

    // Signing out from the sheet closes the sheet and swaps the panel for a new form whose fields
    // are empty, not the form used to sign in.
    QTRY_VERIFY(view.settingsSheet() == nullptr);
    QTRY_VERIFY(view.findChild<TimerDashboardView *>() == nullptr);
    auto *form = view.findChild<LoginView *>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->findChild<SoftField *>(QStringLiteral("emailField"))->text().isEmpty());
    EXPECT_TRUE(form->findChild<SoftField *>(QStringLiteral("passwordField"))->text().isEmpty());
    EXPECT_FALSE(view.settingsAction()->isVisible());
}

TEST_F(ContentViewTest, RefusedSignInKeepsTheTypedTextsUnderTheAlert)
{
    // The fake service answers the sign-in POST with 401 and an error body. The model's resulting
    // error message must appear in the alert word for word.
    service.scriptReply(QStringLiteral("POST"), QStringLiteral("session"),
                        {401, FakeHourvaneService::errorBody(QStringLiteral("Invalid email or password"))});
    AppModel &appModel = makeModel();
    ContentView view(appModel);
    view.show();
    signInThroughTheForm(view);
    QTRY_VERIFY(view.errorAlert() != nullptr);
    EXPECT_FALSE(view.errorAlert()->text().isEmpty());
    EXPECT_EQ(view.errorAlert()->text(), *appModel.errorMessage());
    auto *form = view.findChild<LoginView *>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<SoftField *>(QStringLiteral("emailField"))->text(), QString::fromLatin1(email));
    EXPECT_EQ(form->findChild<SoftField *>(QStringLiteral("passwordField"))->text(), QString::fromLatin1(password));
}

TEST_F(ContentViewTest, AlertFollowsTheErrorMessage)
{
    AppModel &appModel = makeModel();
    ContentView view(appModel);
    view.show();

    // An empty text is a message too.
    for (const QString &text : {QStringLiteral("Something failed"), QString()}) {
        // Each message, the empty one included, opens an alert titled with the app name that holds
        // only an OK button. Pressing OK sets the model's message back to nullopt and removes the
        // alert.
        appModel.setErrorMessage(text);
        ASSERT_NE(view.errorAlert(), nullptr);
        EXPECT_EQ(view.errorAlert()->windowTitle(), QStringLiteral("Hourvane"));
        EXPECT_EQ(view.errorAlert()->text(), text);
        EXPECT_EQ(view.errorAlert()->buttons().size(), 1);

        pressOK(view.errorAlert());
        EXPECT_EQ(appModel.errorMessage(), std::nullopt);
        EXPECT_EQ(view.errorAlert(), nullptr);
    }
}

TEST_F(ContentViewTest, AlertClosesWithoutAPressWhenTheModelClearsTheMessage)
{
    AppModel &appModel = makeModel();
    ContentView view(appModel);
    view.show();
    int clears = 0;
    // Counts only changes to nullopt, which shows whether the alert's closing wrote a second clear
    // back to the model.
    QObject::connect(&appModel, &AppModel::errorMessageChanged, &view, [&] { clears += appModel.errorMessage() ? 0 : 1; });

    appModel.setErrorMessage(QStringLiteral("first"));
    QMessageBox *alert = view.errorAlert();
    appModel.setErrorMessage(QStringLiteral("second"));
    EXPECT_EQ(view.errorAlert(), alert) << "one alert, its text replaced";
    EXPECT_EQ(alert->text(), QStringLiteral("second"));

    // A clear that comes from the model closes the alert at once, without waiting on the event
    // loop.
    appModel.setErrorMessage(std::nullopt);
    EXPECT_EQ(view.errorAlert(), nullptr);
    EXPECT_EQ(clears, 1) << "closing for the model writes nothing back";
}

TEST_F(ContentViewTest, SettingsSheetClosesWithItsCloseButton)
{
    ContentView view(makeModel(QStringLiteral("stored-token")));
    QPointer<QDialog> sheet = openSettingsSheet(view);
    ASSERT_NE(sheet, nullptr);
    // Window-modal: it blocks only its parent window, not the whole application.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    sheet->findChild<QAbstractButton *>(QStringLiteral("closeButton"))->click();
    QTRY_VERIFY(sheet.isNull());
}

TEST_F(ContentViewTest, ClosingTheSheetKeepsABaseURLStillBeingTyped)
{
    AppModel &appModel = makeModel(QStringLiteral("stored-token"));
    ContentView view(appModel);
    QPointer<QDialog> sheet = openSettingsSheet(view);
    ASSERT_NE(sheet, nullptr);
    QLineEdit *input = baseURLInput(sheet);
    // selectAll makes the typed text replace the current base URL instead of being added to it.
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("http://typed.test/api"));
    EXPECT_NE(appModel.apiBaseURL(), QStringLiteral("http://typed.test/api"));

    // Escape closes the sheet, and the unfinished edit is committed to the model on the way out
    // rather than lost.
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(sheet.isNull());
    EXPECT_EQ(appModel.apiBaseURL(), QStringLiteral("http://typed.test/api"));
}

TEST_F(ContentViewTest, EnterInTheSheetsBaseURLFieldOnlyCommitsIt)
{
    AppModel &appModel = makeModel(QStringLiteral("stored-token"));
    ContentView view(appModel);
    QPointer<QDialog> sheet = openSettingsSheet(view);
    ASSERT_NE(sheet, nullptr);
    // Made active so that setFocus really takes effect and Return reaches the line edit.
    QApplication::setActiveWindow(sheet);
    QLineEdit *input = baseURLInput(sheet);
    input->setFocus();
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("http://entered.test/api"));
    const bool signedIn = appModel.isAuthenticated();
    // Return commits the field but must not act as the sheet's default button, so the sheet stays
    // open and the sign-in state is unchanged.
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(appModel.apiBaseURL(), QStringLiteral("http://entered.test/api"));
    EXPECT_TRUE(sheet && sheet->isVisible()) << "the sheet stays open";
    EXPECT_EQ(appModel.isAuthenticated(), signedIn) << "no button was pressed";
}
