#pragma once

#include <QJsonObject>
#include <QString>

// Open-Meteo's air-quality answer as the main feed's air and pollen texts. Pollen exists for
// Europe only; elsewhere its values are null and the texts stay empty.
class LiveAirQuality
{
public:
    static constexpr const char *RequestPath = "/v1/air-quality";

    static QString requestPathAndQuery(const QString &latitude, const QString &longitude);
    // False (and nothing kept) when the answer has no "current" block or impossible values.
    bool read(const QJsonObject &answer);
    QString error() const { return m_error; }

    // "Good (US AQI 35)" by the US index for US places, else by the European index.
    QString airQuality(bool unitedStates) const;
    QString treePollen() const;
    QString weedPollen() const;
    QString grassPollen() const;

    // The level word for a pollen count in grains per cubic metre; empty for no value.
    static QString PollenLevel(double grains);
    static QString UsAqiCategory(double index);
    static QString EuropeanAqiCategory(double index);

private:
    double value(const char *name) const;
    double largest(std::initializer_list<const char *> names) const;

    QJsonObject m_current;
    QString m_error;
};
