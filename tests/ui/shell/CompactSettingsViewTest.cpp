/*
 * Drives the compact settings view against a model from the shared shell fixture, which talks to a
 * fake service. Each test builds the view on a model, finds its widgets by object name, acts on
 * them, and then checks the widgets, the model's signals, the stored defaults and the recorded
 * requests. signedInModel must run before the view is built, because it waits until the model has
 * signed in, loaded two workspaces and chosen one, so the picker starts filled.
 */
#include "ShellTestSupport.h"

#include "ui/shell/CompactSettingsView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

class CompactSettingsViewTest : public ShellTest
{
protected:
    // Signed in with the first workspace chosen and the list loaded.
    AppModel &signedInModel()
    {
        // Added before makeModel so that the fake service lists two workspaces; the picker tests
        // below rely on exactly two rows.
        service.addWorkspace({0, QStringLiteral("Second"), std::nullopt, std::nullopt});
        AppModel &appModel = makeModel();
        appModel.connect(QString::fromLatin1(email), QString::fromLatin1(password));
        // QTRY macros return from the enclosing function when they fail, so each one runs in an
        // immediately invoked lambda; this keeps signedInModel able to return a reference.
        [&] { QTRY_COMPARE(appModel.apiWorkspaces().size(), 2); }();
        [&] { QTRY_VERIFY(appModel.apiWorkspaceID().has_value()); }();
        return appModel;
    }
};

}

TEST_F(CompactSettingsViewTest, SignedOutDefaults)
{
    CompactSettingsView view(makeModel());
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("accountLabel"))->text(), QStringLiteral("Connected to Hourvane API"));
    auto *picker = view.findChild<QComboBox *>(QStringLiteral("workspacePicker"));
    // Signed out, the picker holds one placeholder row rather than being empty.
    ASSERT_EQ(picker->count(), 1);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("No workspace loaded"));
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("versionLabel"))->text(),
              QStringLiteral("Version %1 (%2)").arg(CompactSettingsView::appVersion(), CompactSettingsView::buildNumber()));
    EXPECT_FALSE(CompactSettingsView::appVersion().isEmpty());
    EXPECT_FALSE(CompactSettingsView::buildNumber().isEmpty());
}

TEST_F(CompactSettingsViewTest, ChoosingTheEmptyRowSelectsNoWorkspace)
{
    AppModel &appModel = makeModel();
    CompactSettingsView view(appModel);
    QSignalSpy chosen(&appModel, &AppModel::apiWorkspaceIDChanged);
    // Emitting activated directly mimics a user choosing row 0. The placeholder row maps to no
    // workspace, so the ID becomes nullopt and the change signal fires once.
    emit view.findChild<QComboBox *>(QStringLiteral("workspacePicker"))->activated(0);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(appModel.apiWorkspaceID(), std::nullopt);
}

TEST_F(CompactSettingsViewTest, WorkspaceChoiceCallsTheModelOncePerChoiceAndNeverOnARefresh)
{
    AppModel &appModel = signedInModel();
    CompactSettingsView view(appModel);
    view.show();
    auto *picker = view.findChild<QComboBox *>(QStringLiteral("workspacePicker"));
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->currentIndex(), 0);
    const qint64 second = appModel.apiWorkspaces().at(1).id;

    QSignalSpy chosen(&appModel, &AppModel::apiWorkspaceIDChanged);
    QSignalSpy listed(&appModel, &AppModel::apiWorkspacesChanged);
    picker->setFocus();
    // Key_Down on the focused combo box moves to row 1 and emits activated, which is the same path
    // a user's pick takes.
    QTest::keyClick(picker, Qt::Key_Down);
    QTRY_VERIFY(listed.count() >= 1); // the refresh that the choice started republished the list
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(appModel.apiWorkspaceID(), second);
    EXPECT_EQ(picker->currentIndex(), 1);

    // The chosen count staying at 1 after this refresh shows that refilling the picker does not
    // send a choice back to the model.
    appModel.refreshCurrentMode();
    QTRY_VERIFY(listed.count() >= 2);
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(CompactSettingsViewTest, AnIdThatMatchesNoRowLeavesThePickerUnchosen)
{
    // Stored before the model is created. An ID that matches no row leaves currentIndex at -1
    // instead of falling back to row 0.
    storeDefault(QStringLiteral("apiWorkspaceID"), 999999);
    CompactSettingsView view(makeModel());
    EXPECT_EQ(view.findChild<QComboBox *>(QStringLiteral("workspacePicker"))->currentIndex(), -1);
}

TEST_F(CompactSettingsViewTest, RefreshRunsAFullRefresh)
{
    AppModel &appModel = signedInModel();
    CompactSettingsView view(appModel);
    // Counted before the click, so the check is relative to the requests signedInModel already
    // made.
    const int before = requestCount(QStringLiteral("GET"), QStringLiteral("workspaces"));
    view.findChild<QAbstractButton *>(QStringLiteral("refreshButton"))->click();
    QTRY_COMPARE(requestCount(QStringLiteral("GET"), QStringLiteral("workspaces")), before + 1);
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("accountLabel"))->text(), QString::fromLatin1(email));
}

TEST_F(CompactSettingsViewTest, SignOutSignsOutBeforeAskingToClose)
{
    AppModel &appModel = signedInModel();
    CompactSettingsView view(appModel);
    bool signedInWhenDismissed = true;
    // The lambda runs during dismissRequested, so it records the sign-in state at that exact
    // moment.
    QObject::connect(&view, &CompactSettingsView::dismissRequested, &view,
                     [&] { signedInWhenDismissed = appModel.isAuthenticated(); });
    QSignalSpy dismissed(&view, &CompactSettingsView::dismissRequested);
    view.findChild<QAbstractButton *>(QStringLiteral("signOutButton"))->click();
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_FALSE(signedInWhenDismissed);
}

TEST_F(CompactSettingsViewTest, DockIconCheckboxStoresTheChoiceAndAppliesThePolicy)
{
    using Call = RecordingDockIconPolicy::Call;
    AppModel &appModel = makeModel();
    CompactSettingsView view(appModel);
    view.show();
    auto *checkbox = view.findChild<QCheckBox *>(QStringLiteral("hideDockIconCheckBox"));
    ASSERT_FALSE(checkbox->isChecked());
    // Linux has a taskbar and a tray where the Mac has a Dock and a menu bar.
    EXPECT_EQ(checkbox->text(), QStringLiteral("Hide taskbar icon and use tray only"));

    // Each click flips the box. The stored field is the expected value of the checkbox, the model
    // and the defaults; calls is the exact policy sequence, which is accessory alone for hiding
    // and regular then activate for showing again.
    struct Step {
        bool stored;
        std::vector<Call> calls;
    } steps[] = {{true, {Call::accessory}}, {false, {Call::regular, Call::activate}}};
    for (const Step &step : steps) {
        policy->calls.clear();
        checkbox->click();
        EXPECT_EQ(checkbox->isChecked(), step.stored);
        EXPECT_EQ(appModel.hideDockIcon(), step.stored);
        EXPECT_EQ(storedDefault(QStringLiteral("hideDockIcon")).toBool(), step.stored);
        EXPECT_EQ(policy->calls, step.calls);
    }
}
