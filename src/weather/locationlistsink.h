#pragma once

#include <QString>

// The list that shows the candidates of a city search (the "Find Location" dialog implements
// it over its list widget). Each row shows a text and carries a location identifier.
class LocationListSink
{
public:
    virtual ~LocationListSink() = default;

    virtual void clearRows() = 0;
    // Appends a row; returns its index.
    virtual int addRow(const QString &text, const QString &identifier) = 0;
    virtual void selectRow(int row) = 0;
    virtual int rowCount() const = 0;
};
