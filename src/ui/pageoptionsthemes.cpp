/*
 * Builds the "Themes" page from three radio buttons in one QButtonGroup. Their ids 0, 1 and 2 are
 * the stored Theme/Type value. A path field and a browse button belong to the first choice.
 * EnableIndicated keeps the path controls usable only while choice 0 is checked, both at start and
 * after every click in the group. apply stores the type, and stores the path only for type 0.
 */
#include "ui/pageoptionsthemes.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/widgets/filechooser.h"
#include "display/themeselector.h"
#include "ui/optionsrules.h"

namespace {

const QString ThemeSection = QStringLiteral("Theme");
const QString General = QStringLiteral("General");

} // namespace

PageOptionsThemes::PageOptionsThemes(QWidget *parent)
    : PageOptions(QStringLiteral("Themes"), parent)
{
    AppSettings &settings = AppSettings::instance();
    auto *group = new QButtonGroup(this);
    // The three arrays are indexed together by the button id, so their order must match the stored
    // type values.
    const char *names[] = {"indicatedTheme", "randomTheme", "weatherTheme"};
    const char *texts[] = {"Use the following theme:", "Use a random theme",
                           "Use weather-based theme"};
    const char *tips[] = {"Always use the indicated theme",
                          "Use a different theme each time the application starts",
                          "Use a theme that reflects the current weather conditions"};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::fromLatin1(texts[i]), this);
        radio->setObjectName(QString::fromLatin1(names[i]));
        radio->setToolTip(QString::fromLatin1(tips[i]));
        group->addButton(radio, i);
        m_choices[size_t(i)] = radio;
        column()->addWidget(radio);
        // The path row goes directly under the first radio button and is indented by 20 pixels.
        if (i == 0) {
            auto *row = new QHBoxLayout;
            row->setContentsMargins(20, 0, 0, 0);
            m_path = new QLineEdit(this);
            m_path->setObjectName(QStringLiteral("themePath"));
            m_path->setToolTip(QStringLiteral("The current theme"));
            m_browse = new QToolButton(this);
            m_browse->setObjectName(QStringLiteral("browseTheme"));
            m_browse->setText(QStringLiteral("..."));
            m_browse->setToolTip(QStringLiteral("Browse for the theme to use"));
            row->addWidget(m_path, 1);
            row->addWidget(m_browse);
            column()->addLayout(row);
        }
    }
    column()->addStretch(1);

    const QDir program(DataFolder::ProgramFolder());
    // The weather-based choice is hidden when the program folder has no Themes/Weather. A stored
    // type of 2 still checks that hidden button.
    if (!QFileInfo::exists(program.filePath(QStringLiteral("Themes/Weather"))))
        m_choices[2]->hide();
    // Out-of-range values fall back to 0; for example, a stored 5 selects the indicated theme.
    const int type =
        OptionsRules::InRange(settings.GetInt(ThemeSection, QStringLiteral("Type")), 0, 2, 0);
    m_choices[size_t(type)]->setChecked(true);
    m_path->setText(QDir::toNativeSeparators(
        settings.GetPath(General, ThemeSection,
                         program.filePath(QString::fromLatin1(ThemeSelector::DefaultTheme)))));
    EnableIndicated();
    connect(group, &QButtonGroup::idClicked, this, [this] { EnableIndicated(); });
    connect(m_browse, &QToolButton::clicked, this, &PageOptionsThemes::Browse);
}

void PageOptionsThemes::EnableIndicated()
{
    const bool indicated = m_choices[0]->isChecked();
    m_path->setEnabled(indicated);
    m_browse->setEnabled(indicated);
}

int PageOptionsThemes::chosenType() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_choices[size_t(i)]->isChecked())
            return i;
    }
    // Falls back to the indicated theme when no button is checked.
    return 0;
}

void PageOptionsThemes::Browse()
{
    FileRequest request;
    request.title = QStringLiteral("Open Theme");
    // An empty field starts the dialog in the program's Themes folder; otherwise it starts at the
    // current path.
    request.start = m_path->text().isEmpty()
                        ? QDir(DataFolder::ProgramFolder()).filePath(QStringLiteral("Themes"))
                        : m_path->text();
    request.filters = {
        {QStringLiteral("Themes and Packs (*.kzt; *.wtp)"), QStringLiteral("*.kzt *.wtp")},
        {QStringLiteral("Theme Packs (*.wtp)"), QStringLiteral("*.wtp")},
        {QStringLiteral("Themes (*.kzt)"), QStringLiteral("*.kzt")},
        {QStringLiteral("Images (*.jpg; *.gif; *.bmp; *.png)"),
         QStringLiteral("*.jpg *.jpeg *.gif *.bmp *.png")},
        {QStringLiteral("All Files (*.*)"), QStringLiteral("*")},
    };
    const QString path = FileChooser::instance().openFile(this, request);
    // An empty result leaves the field unchanged.
    if (!path.isEmpty())
        m_path->setText(QDir::toNativeSeparators(path));
}

void PageOptionsThemes::apply()
{
    AppSettings &settings = AppSettings::instance();
    const int type = chosenType();
    noteWrite(settings.SetInt(ThemeSection, QStringLiteral("Type"), type));
    // The path is stored only for type 0, so choosing random or weather keeps the last indicated
    // path in the settings.
    if (type == 0)
        noteWrite(settings.SetPath(General, ThemeSection, m_path->text().trimmed()));
}
