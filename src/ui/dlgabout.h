#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The About box: the program title with its version, who provides the weather data, and the
// folder that holds the settings and data.
//
// Settings read (section "Weather"):
//   ProviderName  the weather provider's name as shown (default empty: a neutral text)
//   ProviderUrl   the provider's web address; the name links to it (default empty: no link)
class DlgAbout : public QDialog
{
    Q_OBJECT
public:
    explicit DlgAbout(QWidget *parent = nullptr);

    // The project version: the application's when it set one, else the build's.
    static QString Version();
    // The rich text of the provider line for a name and an address.
    static QString ProviderText(const QString &name, const QString &url);

private:
    void OpenLink(const QString &address);
};
