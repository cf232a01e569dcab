/*
 * Keeps a SoftTextField and the model's base URL in step in both directions: it commits on
 * editingFinished, and refreshes from apiBaseURLChanged unless the input has focus.
 */
#include "ui/shell/BaseURLField.h"

#include "app/AppModel.h"

#include <QLineEdit>

BaseURLField::BaseURLField(AppModel &model, QWidget *parent)
    : SoftTextField(QStringLiteral("API base URL"), QStringLiteral("network"), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("baseURLField"));
    setText(m_model.apiBaseURL());
    connect(&m_model, &AppModel::apiBaseURLChanged, this, &BaseURLField::showModelValue);
    connect(this, &SoftField::editingFinished, this, &BaseURLField::commit);
}

void BaseURLField::commit()
{
    // Skips the model call when the text already matches the stored URL.
    if (text() != m_model.apiBaseURL())
        m_model.setApiBaseURL(text());
}

void BaseURLField::showModelValue()
{
    // While the user is typing, the published value is ignored; the next commit decides.
    if (!lineEdit()->hasFocus())
        setText(m_model.apiBaseURL());
}
