#pragma once

#include <QWidget>

class AppModel;
class BaseURLField;
class QToolButton;
class SoftButton;
class SoftSecureField;
class SoftTextField;

// The sign-in form shown while signed out. It holds only what the user types;
// each new form starts empty but for the stored e-mail address.
class LoginView : public QWidget
{
    Q_OBJECT

public:
    explicit LoginView(AppModel &model, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateSignInEnabled();
    void setAdvancedShown(bool shown);
    void signIn();

    AppModel &m_model;
    SoftTextField *m_email;
    SoftSecureField *m_password;
    SoftTextField *m_twoFactorCode;
    QToolButton *m_advancedToggle;
    QWidget *m_advancedContent;
    BaseURLField *m_baseURL;
    SoftButton *m_signIn;
};
