/*
 * Builds the shared parts of a picker row: an editable combo box for a path, small text buttons
 * beside it, and a layout that ties them together. SetItems refills the combo's entries without
 * losing what the user typed.
 */
#include "pickerparts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

FileFilter PickerParts::AllFiles()
{
    // The filter's label and its pattern; "*" matches every file name.
    return {QStringLiteral("All files (*.*)"), QStringLiteral("*")};
}

QComboBox *PickerParts::MakeCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    // Pressing Enter does not add the typed text as an entry, so the list holds only what SetItems
    // puts there.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // With no completer, a typed path is never auto-completed from the recent entries.
    combo->setCompleter(nullptr);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);
    // Typed paths are cut off at MaxPathLength characters, the length the reminder columns keep.
    combo->lineEdit()->setMaxLength(MaxPathLength);
    return combo;
}

QToolButton *PickerParts::MakeButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A tool button takes no focus by default; these are reached with Tab like any button.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void PickerParts::LayOut(QWidget *row, QComboBox *combo, QToolButton *first, QToolButton *second)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(combo, 1);
    layout->addWidget(first);
    layout->addWidget(second);
    // Each button is exactly as tall as the combo and at least that wide, so a one-character
    // button comes out square.
    const int height = combo->sizeHint().height();
    first->setFixedHeight(height);
    second->setFixedHeight(height);
    first->setMinimumWidth(height);
    second->setMinimumWidth(height);
    // Focus given to the row, for example through a label's buddy, goes to the combo.
    row->setFocusProxy(combo);
    QWidget::setTabOrder(combo, first);
    QWidget::setTabOrder(first, second);
}

void PickerParts::SetItems(QComboBox *combo, const QStringList &items)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    // Clearing and refilling an editable combo would otherwise leave the first entry in the edit
    // box, so the typed text is put back.
    combo->setEditText(text);
}
