#pragma once

#include <QWidget>

class AppModel;
class BaseURLField;
class QCheckBox;
class QComboBox;
class QLabel;

// The settings sheet: the connected account, the workspace, the service's base
// URL, the Dock-icon choice, Refresh and Sign Out, and the version. It keeps no
// state: every control shows or changes the model.
class CompactSettingsView : public QWidget
{
    Q_OBJECT

public:
    explicit CompactSettingsView(AppModel &model, QWidget *parent = nullptr);

    // The version line's values: the build's own, or "0.1.0" and "dev" when it has none.
    static QString appVersion();
    static QString buildNumber();

signals:
    // The sheet asks to be closed: its close button, and after "Sign Out".
    void dismissRequested();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void showAccount();
    void showWorkspaces();
    void showHideDockIcon();
    void dismiss();

    AppModel &m_model;
    QLabel *m_account;
    QComboBox *m_workspacePicker;
    BaseURLField *m_baseURL;
    QCheckBox *m_hideDockIcon;
};
