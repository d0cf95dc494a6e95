#pragma once

#include <array>

#include <QImage>

#include "ui/pageoptions.h"

class QComboBox;

// "Weather Icons": the icon set, with three samples of its small and three of its large
// pictures.
class PageOptionsWeatherIcons : public PageOptions
{
    Q_OBJECT
public:
    static constexpr int SampleCount = 6;
    static constexpr int SampleSize = 64;

    // iconRoot ends in a separator; empty means the program's icon root.
    explicit PageOptionsWeatherIcons(QWidget *parent = nullptr, const QString &iconRoot = {});
    void apply() override;

    QComboBox *setList() const { return m_sets; }
    const QImage &sample(int index) const { return m_samples.at(size_t(index)); }
    // The sample frames, upper row first, in page coordinates.
    QRect sampleRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void LoadSamples();

    QString m_root;
    QComboBox *m_sets;
    QWidget *m_frames;
    std::array<QImage, SampleCount> m_samples;
};
