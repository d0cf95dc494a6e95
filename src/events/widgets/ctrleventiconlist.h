#pragma once

#include <QComboBox>

// The event icon list: "(None)" first, then the catalogue's icons with their pictures under its
// headings. Headings ("--- Holidays ---") are shown but cannot be chosen; "(None)" is no icon.
class CtrlEventIconList : public QComboBox
{
    Q_OBJECT
public:
    explicit CtrlEventIconList(QWidget *parent = nullptr);

    // The chosen icon's name; empty for none.
    QString Icon() const;
    // Selects the icon of that name (without regard to case). An icon the catalogue lacks is
    // added, so that showing an event never changes its icon.
    void SetIcon(const QString &name);
};
