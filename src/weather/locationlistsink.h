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
    // The name a row's place is kept under when it differs from the row's text (the live
    // search shows details the stored name leaves out).
    virtual void setRowName(int row, const QString &name)
    {
        Q_UNUSED(row);
        Q_UNUSED(name);
    }
    virtual void selectRow(int row) = 0;
    virtual int rowCount() const = 0;
};
