#pragma once

#include <QStringList>

#include "app/widgets/filechooser.h"

class QComboBox;
class QToolButton;
class QWidget;

// What the sound and program pickers share: an editable list of recently used entries with
// small buttons after it.
class PickerParts
{
public:
    // The longest path the reminder columns keep.
    static constexpr int MaxPathLength = 255;

    static FileFilter AllFiles();
    // Editable, no completion, entries added only by the program.
    static QComboBox *MakeCombo(QWidget *parent);
    static QToolButton *MakeButton(const QString &text, QWidget *parent);
    // The list grows, the buttons keep their size; the list takes the focus for the row.
    static void LayOut(QWidget *row, QComboBox *combo, QToolButton *first, QToolButton *second);
    // Replaces the entries and keeps the edit text.
    static void SetItems(QComboBox *combo, const QStringList &items);
};
