#pragma once

#include <QString>
#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QLabel;

// One page of the options sheet. It reads its settings when it is made and writes them only in
// apply(), which the sheet calls for every page when it closes with OK.
class PageOptions : public QWidget
{
    Q_OBJECT
public:
    // title: "Tray Icon::Tray Info" puts the page under the node "Tray Icon".
    PageOptions(const QString &title, QWidget *parent);

    QString title() const { return m_title; }
    // Stores the page's values.
    virtual void apply() = 0;
    // A value that apply() stored differed from the one that was there.
    bool changed() const { return m_changed; }

protected:
    // Records the result of a settings write (true when the stored value changed).
    void noteWrite(bool changedValue) { m_changed = m_changed || changedValue; }
    void markChanged() { m_changed = true; }

    // The page's column of controls.
    QBoxLayout *column() const { return m_column; }
    QCheckBox *addCheck(const QString &name, const QString &text, const QString &tip);
    QLabel *addText(const QString &text);

    // "1" or "0" for a check box.
    bool storeCheck(const QString &section, const QString &key, bool on);
    // A stored switch as a check box shows it: non-zero is on.
    static bool readCheck(const QString &section, const QString &key, int def);

private:
    QString m_title;
    QBoxLayout *m_column;
    bool m_changed = false;
};
