#pragma once

#include <array>

#include "ui/pageoptions.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

// "Themes": the indicated theme, a random theme, or one chosen by the weather.
class PageOptionsThemes : public PageOptions
{
    Q_OBJECT
public:
    explicit PageOptionsThemes(QWidget *parent = nullptr);
    void apply() override;

    QRadioButton *choice(int type) const { return m_choices.at(size_t(type)); }
    QLineEdit *themePath() const { return m_path; }
    QToolButton *browseButton() const { return m_browse; }
    // "...": the "Open Theme" dialog; the chosen path goes into the field.
    void Browse();

private:
    void EnableIndicated();
    int chosenType() const;

    std::array<QRadioButton *, 3> m_choices{};
    QLineEdit *m_path;
    QToolButton *m_browse;
};
