/*
 * Builds the About dialog in its constructor: program picture, bold title, selectable version, the
 * weather-data credit, the alerts link, and the settings folder with a button to open it. The
 * credit line depends on whether the weather source is live. When it is, a fixed linked credit is
 * shown; otherwise the text comes from the ProviderName and ProviderUrl settings under "Weather".
 * Every link, and the folder button, goes through OpenLink, which asks the shell to open the
 * address and only logs a failure.
 */
#include "ui/dlgabout.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/appconstants.h"
#include "app/applog.h"
#include "app/appsettings.h"
#include "app/shell.h"
#include "ui/programicon.h"
#include "weather/weatherlinks.h"
#include "weather/weathersource.h"

namespace {

const QString NwsName = QStringLiteral("National Weather Service");
const QString NwsUrl = QStringLiteral("https://www.weather.gov");

// Escapes both the text and the address, so characters such as & or < show as themselves. An empty
// address gives escaped plain text with no anchor.
QString Link(const QString &text, const QString &url)
{
    if (url.isEmpty())
        return text.toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace

DlgAbout::DlgAbout(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(AppTitle));
    setObjectName(QStringLiteral("dlgAbout"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("programPicture"));
    const QIcon icon = QApplication::windowIcon();
    // Prefers the application's window icon; when none is set, the program icon is drawn at 64
    // pixels for the screen's pixel ratio.
    picture->setPixmap(icon.isNull() ? ProgramIcon::Picture(64, devicePixelRatioF())
                                     : icon.pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *title = new QLabel(QString::fromLatin1(AppTitle), this);
    title->setObjectName(QStringLiteral("programTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // Scales the label's own point size, so 9 pt becomes 14.4 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    title->setFont(titleFont);

    auto *version = new QLabel(QStringLiteral("Version ") + Version(), this);
    version->setObjectName(QStringLiteral("programVersion"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);

    AppSettings &settings = AppSettings::instance();
    const QString weather = QStringLiteral("Weather");
    const QString providerName =
        settings.GetString(weather, QStringLiteral("ProviderName")).trimmed();
    const QString providerUrl =
        settings.GetString(weather, QStringLiteral("ProviderUrl")).trimmed();

    // The live source's data licence asks for its credit, linked.
    const bool live = WeatherSource::IsLive();
    auto *providedBy = new QLabel(QStringLiteral("Weather data provided by"), this);
    // The separate "provided by" line shows only for a configured provider; the live credit
    // carries its own wording.
    providedBy->setVisible(!live);
    auto *provider = new QLabel(live ? QStringLiteral("Weather data by ") +
                                           Link(QLatin1StringView(WeatherLinks::LiveName),
                                                QLatin1StringView(WeatherLinks::LiveSite))
                                     : ProviderText(providerName, providerUrl),
                                this);
    provider->setObjectName(QStringLiteral("providerLink"));
    auto *nws = new QLabel((live ? QStringLiteral("Severe-weather alerts for US places: ")
                                 : QStringLiteral("Hourly forecasts and severe-weather alerts: ")) +
                               Link(NwsName, NwsUrl),
                           this);
    nws->setObjectName(QStringLiteral("alertsLink"));
    for (QLabel *label : {provider, nws}) {
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // Labels do not open links themselves; linkActivated goes to OpenLink, which logs any
        // failure.
        label->setOpenExternalLinks(false);
        connect(label, &QLabel::linkActivated, this, &DlgAbout::OpenLink);
    }
    // The provider line is bold only when it names a source; the neutral fallback text keeps the
    // normal weight.
    if (live || !providerName.isEmpty() || !providerUrl.isEmpty()) {
        QFont providerFont = provider->font();
        providerFont.setBold(true);
        provider->setFont(providerFont);
    }

    auto *folderLabel =
        new QLabel(QStringLiteral("Settings and data are saved in the following folder:"), this);
    auto *folder = new QLineEdit(QDir::toNativeSeparators(settings.SettingsFolder()), this);
    folder->setObjectName(QStringLiteral("settingsFolder"));
    folder->setReadOnly(true);
    // Shows the start of a long path rather than its end.
    folder->setCursorPosition(0);
    folder->setMinimumWidth(360);
    folderLabel->setBuddy(folder);
    auto *openFolder = new QPushButton(QStringLiteral("Open &Folder"), this);
    openFolder->setObjectName(QStringLiteral("openFolderButton"));
    openFolder->setAutoDefault(false);
    connect(openFolder, &QPushButton::clicked, this,
            [this, folder] { OpenLink(QDir::fromNativeSeparators(folder->text())); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgAbout::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgAbout::reject);

    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(14);
    text->addWidget(providedBy);
    text->addWidget(provider);
    text->addWidget(nws);
    text->addSpacing(14);
    text->addWidget(folderLabel);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folder, 1);
    folderRow->addWidget(openFolder);
    text->addLayout(folderRow);

    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs from OK to the folder field and then to its button; focus starts on OK, the default
    // button.
    setTabOrder(ok, folder);
    setTabOrder(folder, openFolder);
    ok->setFocus();
}

QString DlgAbout::Version()
{
    // A version set on the application wins; otherwise the build's TOVALO_VERSION is used, or an
    // empty string when that is not defined.
    const QString application = QCoreApplication::applicationVersion();
    if (!application.isEmpty())
        return application;
#ifdef TOVALO_VERSION
    return QStringLiteral(TOVALO_VERSION);
#else
    return QString();
#endif
}

QString DlgAbout::ProviderText(const QString &name, const QString &url)
{
    // A name links to the address when there is one; an address alone becomes its own link text;
    // with neither, a neutral phrase without a link.
    if (!name.isEmpty())
        return Link(name, url);
    if (!url.isEmpty())
        return Link(url, url);
    return QStringLiteral("the weather service set up for this installation");
}

void DlgAbout::OpenLink(const QString &address)
{
    QString error;
    // Failures go only to the log, with the address and the shell's error text; the dialog shows
    // nothing.
    if (!Shell::instance().openDocument(address, &error))
        AppLog::instance().Add(QStringLiteral("DlgAbout::OpenLink()"),
                               address + QStringLiteral(": ") + error);
}
