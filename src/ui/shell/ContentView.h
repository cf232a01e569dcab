#pragma once

#include <QPointer>
#include <QWidget>

class AppModel;
class QAction;
class QDialog;
class QMessageBox;

// The main window's content: the sign-in form or the timer panel, by whether
// the user is signed in; the settings button for the window's toolbar; the
// settings sheet; and the one alert that shows the model's error message.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    explicit ContentView(AppModel &model, QWidget *parent = nullptr);
    ~ContentView() override;

    // The gear button's action, visible only while signed in. The window puts
    // it in its toolbar.
    QAction *settingsAction() const { return m_settingsAction; }

    // The settings sheet and the alert while they are shown; null otherwise.
    QDialog *settingsSheet() const;
    QMessageBox *errorAlert() const;

    void showSettings();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showContentForSignIn();
    void followErrorMessage();
    void alertDismissed();

    AppModel &m_model;
    QAction *m_settingsAction;
    QWidget *m_content = nullptr;
    bool m_showingSignedIn = false;
    QPointer<QDialog> m_settingsSheet;
    QPointer<QMessageBox> m_alert;
    bool m_closingAlertForModel = false;
};
