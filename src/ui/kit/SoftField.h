#pragma once

#include <QFrame>

class QLineEdit;
class SymbolView;

// The soft field card: a symbol followed by a borderless input, on a white
// card with rounded corners and a light outline, 58 points high. The caller
// owns the text: it sets it and listens to the input's signals. SoftTextField
// and SoftSecureField are the two kinds callers create.
class SoftField : public QFrame
{
    Q_OBJECT

public:
    QString title() const;
    QString systemImage() const;
    QLineEdit *lineEdit() const { return m_input; }

    QString text() const;
    // Shows the text at once; does not emit textEdited.
    void setText(const QString &text);

signals:
    // Every change of the text, however it came: typed, set by the caller,
    // an input method or assistive technology.
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void editingFinished();

protected:
    SoftField(const QString &title, const QString &systemImage, bool secure, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    SymbolView *m_icon;
    QLineEdit *m_input;
};
