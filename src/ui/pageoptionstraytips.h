#pragma once

#include <array>

#include "ui/pageoptions.h"
#include "weather/traytipvalues.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

// "Tray Icon::Tray Tips": the tray tooltip's format, built from check boxes or written by hand,
// with an example from the current weather.
class PageOptionsTrayTips : public PageOptions
{
    Q_OBJECT
public:
    static constexpr int BoxCount = 11;

    // values: the weather the example shows; by default the program's main feed.
    explicit PageOptionsTrayTips(QWidget *parent = nullptr);
    PageOptionsTrayTips(const TrayTipValues &values, QWidget *parent);
    void apply() override;

    QCheckBox *box(int index) const { return m_boxes.at(size_t(index)); }
    QPlainTextEdit *formatEdit() const { return m_format; }
    QLabel *example() const { return m_example; }
    QLabel *counter() const { return m_counter; }
    QString format() const;

private:
    void Build();
    void BoxesClicked();
    void RefreshExample();

    TrayTipValues m_values;
    std::array<QCheckBox *, BoxCount> m_boxes{};
    QPlainTextEdit *m_format = nullptr;
    QLabel *m_example = nullptr;
    QLabel *m_counter = nullptr;
};
