#pragma once

#include "ui/kit/SoftTextField.h"

class AppModel;

// The "API base URL" field of the sign-in form and the settings sheet. It hands
// its text to the model when editing finishes (Enter, or focus leaving the
// field), not with every keystroke, and a base URL the model publishes while
// the user is typing does not overwrite what they typed.
class BaseURLField : public SoftTextField
{
    Q_OBJECT

public:
    explicit BaseURLField(AppModel &model, QWidget *parent = nullptr);

    // Hands the text to the model now, when it differs from the model's.
    void commit();

private:
    void showModelValue();

    AppModel &m_model;
};
