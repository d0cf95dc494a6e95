/*
 * Tests the add-event wizard by running EventDialogs::AddEvent, which shows it modally. Each test
 * registers a WhenModal handler that drives the pages through the Wizard helper, using its buttons
 * and named widgets as a user would. Once AddEvent returns, the test checks what was stored, the
 * result code, the WizAddEvent settings and the posted notifications. Which pages appear depends
 * on the event type and, for other events, on the frequency. Several tests check that Back and
 * Next follow the same route.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QWizard>

#include "eventdialogtest.h"
#include "events/eventediting.h"
#include "events/eventrules.h"
#include "events/eventwizardstate.h"
#include "events/eventworkingcopy.h"
#include "events/widgets/ctrleventiconlist.h"
#include "events/widgets/ctrlyearedit.h"
#include "events/widgets/dlgeventeditor3.h"
#include "events/widgets/eventdialogs.h"
#include "scriptedfilechooser.h"

namespace {

using S = EventWizardState;

// CalDate takes day, month and year. The dialog's starting date is seen in the defaults: the Once
// date 2009-03-07 and the yearly date 7 March.
const CalDate March7{7, 3, 2009};
// The vacation's start date defaults to this day, 2009-08-03.
const CalDate August3{3, 8, 2009};

// Drives the wizard shown by AddEvent the way a user would, through its buttons.
class Wizard
{
public:
    // Fails the test if the modal dialog is not a QWizard.
    explicit Wizard(QDialog *dialog)
        : m_wizard(qobject_cast<QWizard *>(dialog))
    {
        EXPECT_NE(m_wizard, nullptr);
    }

    int page() const { return m_wizard->currentId(); }
    QWidget *Focused() const { return m_wizard->focusWidget(); }
    QString caption() const { return m_wizard->windowTitle(); }
    // Searches only the current page, so a widget with the same name on another page is never
    // found. The failure message names the page id.
    template <typename T> T *Find(const char *name) const
    {
        T *widget = m_wizard->currentPage()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name << " on page " << page();
        return widget;
    }
    // Clicks rather than calling setChecked, so the button emits clicked as well as toggled.
    void Choose(const char *radio) const { Find<QRadioButton>(radio)->click(); }
    // QWizard hides the buttons that do not apply to the current page, so visibility shows what a
    // user could press.
    bool Shows(QWizard::WizardButton which) const { return m_wizard->button(which)->isVisible(); }
    void Next() const { m_wizard->button(QWizard::NextButton)->click(); }
    void Back() const { m_wizard->button(QWizard::BackButton)->click(); }
    void Finish() const { m_wizard->button(QWizard::FinishButton)->click(); }
    void Shot(const QString &name) const
    {
        SaveSettledScreenshot(m_wizard, QStringLiteral("event-wizard-") + name);
        EXPECT_TRUE(MnemonicClashes(m_wizard).isEmpty())
            << name.toStdString() << ": " << MnemonicClashes(m_wizard).join(u' ').toStdString();
    }
    // Clears the field and then types the name key by key, so the line edit gets key events as
    // from a keyboard.
    void TypeName(const QString &name) const
    {
        QLineEdit *edit = Find<QLineEdit>("name");
        edit->clear();
        QTest::keyClicks(edit, name);
    }

private:
    QWizard *m_wizard;
};

class EventWizardTest : public EventDialogTest
{
protected:
    // Reads the WizAddEvent section. A key that was never written reads as empty, which is what
    // CancelStoresNothingAndRemembersNothing relies on.
    QString Setting(const char *key) const
    {
        return AppSettings::instance().GetString(QStringLiteral("WizAddEvent"),
                                                 QString::fromLatin1(key));
    }
};

TEST_F(EventWizardTest, ABirthdayThroughEveryPage)
{
    // Browse is answered with BlueSky.kzt from the themes folder. The theme field then keeps only
    // the file name.
    ScriptedFileChooser chooser({EventEditing::ThemesFolder() + QStringLiteral("/BlueSky.kzt")});
    // Runs while AddEvent is showing the wizard. The checks after AddEvent run only once the
    // wizard has closed.
    WhenModal([this](QDialog *dialog) {
        Wizard w(dialog);
        ASSERT_EQ(w.page(), S::UseWizardPage);
        EXPECT_EQ(w.caption(), QStringLiteral("Event: Use Wizard?"));
        EXPECT_TRUE(w.Find<QRadioButton>("useWizard")->isChecked());
        EXPECT_FALSE(w.Shows(QWizard::BackButton));
        EXPECT_TRUE(w.Shows(QWizard::NextButton));
        w.Shot(QStringLiteral("1-use-wizard"));
        w.Next();

        ASSERT_EQ(w.page(), S::TypePage);
        EXPECT_EQ(w.caption(), QStringLiteral("Event: Type"));
        EXPECT_TRUE(w.Find<QRadioButton>("type0")->isChecked());
        w.Shot(QStringLiteral("2-type"));
        w.Next();

        ASSERT_EQ(w.page(), S::NamePage);
        EXPECT_EQ(w.caption(), QStringLiteral("Event: Name"));
        // Next with an empty name gives one prompt and leaves the wizard on the Name page.
        w.Next(); // no name yet
        ASSERT_EQ(prompt.asked().size(), 1);
        EXPECT_EQ(prompt.lastText(), QStringLiteral("You must provide a name for this event"));
        EXPECT_EQ(prompt.asked().first().caption, QString::fromLatin1(AppTitle));
        EXPECT_EQ(w.page(), S::NamePage);
        w.TypeName(QStringLiteral("Anna's birthday"));
        w.Shot(QStringLiteral("3-name"));
        w.Next();

        ASSERT_EQ(w.page(), S::DatePage);
        EXPECT_EQ(w.caption(), QStringLiteral("Event: Date"));
        EXPECT_EQ(
            w.Find<QLabel>("explanation")->text(),
            QStringLiteral("Select the Month and Day that this event occurs on.  If desired, "
                           "the initial year of the event can be specified on the next page."));
        EXPECT_FALSE(w.Find<QRadioButton>("yearlyByWeekday")->isVisible());
        QDateEdit *date = w.Find<QDateEdit>("yearlyDate");
        // Focus must land on the yearly date edit, not on a control belonging to another
        // frequency's hidden set.
        EXPECT_EQ(w.Focused(), date); // not a hidden control of another frequency
        EXPECT_EQ(date->date(), QDate(2000, 3, 7));
        date->setDate(QDate(2000, 5, 17));
        w.Shot(QStringLiteral("5-date-birthday"));
        w.Next();

        ASSERT_EQ(w.page(), S::DateDetailsPage);
        EXPECT_EQ(w.caption(), QStringLiteral("Event: Date Details"));
        EXPECT_TRUE(w.Find<CtrlYearEdit>("startYear")->isVisible());
        EXPECT_FALSE(w.Find<CtrlYearEdit>("endYear")->isVisible());
        EXPECT_FALSE(w.Find<QSpinBox>("every")->isVisible());
        EXPECT_FALSE(w.Find<QDateEdit>("startDate")->isVisible());
        // The start year accepts 1899 to 3000.
        EXPECT_EQ(w.Find<CtrlYearEdit>("startYear")->minimum(), 1899);
        EXPECT_EQ(w.Find<CtrlYearEdit>("startYear")->maximum(), 3000);
        // The year is typed where the keyboard is.
        ASSERT_NE(w.Focused(), nullptr);
        EXPECT_TRUE(w.Focused()->isVisible());
        // Types into whatever holds focus, which checks that focus sits in the start year's
        // editor.
        QTest::keyClicks(w.Focused(), QStringLiteral("1980"));
        EXPECT_EQ(w.Find<CtrlYearEdit>("startYear")->Year(), QStringLiteral("1980"));
        w.Shot(QStringLiteral("6-date-details-birthday"));
        w.Next();

        ASSERT_EQ(w.page(), S::ExtraPage);
        EXPECT_EQ(w.caption(), QStringLiteral("Event: Extra"));
        auto *icons = w.Find<CtrlEventIconList>("iconList");
        EXPECT_EQ(w.Focused(), icons);
        EXPECT_EQ(icons->currentIndex(), 0);
        EXPECT_TRUE(icons->Icon().isEmpty());
        // Headings group the icons and cannot be chosen.
        EXPECT_EQ(icons->itemText(1), QStringLiteral("--- General ---"));
        // Row 1 is a heading: its model flags lack ItemIsEnabled, so it cannot be chosen.
        EXPECT_FALSE(icons->model()->flags(icons->model()->index(1, 0)) & Qt::ItemIsEnabled);
        EXPECT_EQ(icons->itemText(2), QStringLiteral("Generic"));
        // Set as "heart_01" but stored as "Heart_01", as the check on event.icon below shows.
        icons->SetIcon(QStringLiteral("heart_01"));
        w.Find<QAbstractButton>("browseButton")->click();
        EXPECT_EQ(w.Find<QLineEdit>("theme")->text(), QStringLiteral("BlueSky.kzt"));
        w.Shot(QStringLiteral("7-extra"));
        w.Next();

        ASSERT_EQ(w.page(), S::FinishPage);
        EXPECT_EQ(w.caption(), QStringLiteral("Event: Finish"));
        EXPECT_TRUE(w.Find<QCheckBox>("openEditor")->isVisible());
        EXPECT_FALSE(w.Find<QCheckBox>("openEditor")->isChecked());
        EXPECT_TRUE(w.Shows(QWizard::FinishButton));
        w.Shot(QStringLiteral("8-finish"));
        w.Finish();
    });
    int added = -1;
    // With no working copy the event goes to the database, and added receives its id.
    EXPECT_EQ(EventDialogs::AddEvent(March7, nullptr, false, nullptr, &added), EventDialogs::Added);

    const QList<EventRecord> stored = EventsDatabase::Stored();
    ASSERT_EQ(stored.size(), 1);
    const EventRecord &event = stored.first();
    EXPECT_EQ(added, event.id);
    EXPECT_EQ(event.name, QStringLiteral("Anna's birthday"));
    EXPECT_EQ(event.icon, QStringLiteral("Heart_01"));
    EXPECT_EQ(event.theme, QStringLiteral("BlueSky.kzt"));
    ASSERT_EQ(event.dates.size(), 1);
    // The 17 May picked on the Date page gives "05170000". The year typed on Date Details becomes
    // startDate "1980", and endDate stays empty.
    EXPECT_EQ(event.dates.first().code, QStringLiteral("05170000"));
    EXPECT_EQ(event.dates.first().kind, KindDateCode);
    EXPECT_EQ(event.dates.first().extra, QStringLiteral("1"));
    EXPECT_EQ(event.dates.first().startDate, QStringLiteral("1980"));
    EXPECT_TRUE(event.dates.first().endDate.isEmpty());
    EXPECT_EQ(EventList::instance().Count(), 1);
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
    // UseWiz stores the first page's choice, "0" for using the wizard and "1" for creating
    // manually. FinishEdit stores the last page's unchecked box.
    EXPECT_EQ(Setting("UseWiz"), QStringLiteral("0"));
    EXPECT_EQ(Setting("FinishEdit"), QStringLiteral("0"));
}

TEST_F(EventWizardTest, AVacationFromThreeToTenAugust)
{
    WhenModal([this](QDialog *dialog) {
        Wizard w(dialog);
        // Type 2 is the vacation, which skips the Date page. From Name, Next goes straight to Date
        // Details with both date boxes ticked.
        w.Next();
        w.Choose("type2");
        w.Next();
        w.TypeName(QStringLiteral("Seaside"));
        w.Next();

        ASSERT_EQ(w.page(), S::DateDetailsPage);
        EXPECT_EQ(w.Find<QLabel>("explanation")->text(),
                  QStringLiteral("Select the dates that the vacation starts and ends."));
        EXPECT_TRUE(w.Find<QCheckBox>("startCheck")->isChecked());
        EXPECT_TRUE(w.Find<QCheckBox>("endCheck")->isChecked());
        EXPECT_FALSE(w.Find<QSpinBox>("every")->isVisible());
        EXPECT_EQ(w.Find<QDateEdit>("startDate")->date(), QDate(2009, 8, 3));
        // An end date before the start date gives a prompt, and Next stays on the page.
        w.Find<QDateEdit>("endDate")->setDate(QDate(2009, 8, 1));
        w.Next();
        EXPECT_EQ(prompt.lastText(),
                  QStringLiteral("The 'End Date' cannot take place before the 'Start Date'"));
        ASSERT_EQ(w.page(), S::DateDetailsPage);
        w.Find<QDateEdit>("endDate")->setDate(QDate(2009, 8, 10));
        w.Shot(QStringLiteral("6-date-details-vacation"));
        w.Next();

        // Back skips the pages a vacation does not visit.
        ASSERT_EQ(w.page(), S::ExtraPage);
        // Back keeps the end date that was entered. A second Back goes to Name, skipping the Date
        // page, which this route does not visit.
        w.Back();
        ASSERT_EQ(w.page(), S::DateDetailsPage);
        EXPECT_EQ(w.Find<QDateEdit>("endDate")->date(), QDate(2009, 8, 10));
        w.Back();
        ASSERT_EQ(w.page(), S::NamePage);
        // Name, then Date Details, then Extra, then Finish.
        w.Next();
        w.Next();
        w.Next();
        ASSERT_EQ(w.page(), S::FinishPage);
        w.Finish();
    });
    ASSERT_EQ(EventDialogs::AddEvent(August3, nullptr, false), EventDialogs::Added);
    // The only prompt was the end-date warning.
    ASSERT_EQ(prompt.asked().size(), 1);

    const EventRecord event = EventsDatabase::Stored().first();
    EXPECT_EQ(event.name, QStringLiteral("Seaside"));
    ASSERT_EQ(event.dates.size(), 1);
    const EventDateRecord &rule = event.dates.first();
    // A vacation's code is all zeros. Its span lives in startDate and endDate as yyyyMMdd.
    EXPECT_EQ(rule.code, QStringLiteral("00000000"));
    EXPECT_EQ(rule.kind, KindDateCode);
    EXPECT_EQ(rule.extra, QStringLiteral("1"));
    EXPECT_EQ(rule.startDate, QStringLiteral("20090803"));
    EXPECT_EQ(rule.endDate, QStringLiteral("20090810"));
}

TEST_F(EventWizardTest, OtherEventsRouteByTheirFrequency)
{
    struct Case
    {
        Frequency frequency;
        const char *shot;
        // date and details record which pages this frequency's route visits. The page Back returns
        // to from Extra follows from them.
        bool details; // the Date Details page follows the Date page
        bool date;    // the Date page is shown
        const char *code;
    };
    // Each code is what the wizard stores for the default date, 7 March 2009. For example, Once
    // gives month 03, day 07, year 2009 as "03072009", and Yearly gives "03070000".
    const Case cases[] = {
        {Frequency::Once, "once", false, true, "03072009"},
        {Frequency::Daily, "daily", true, false, "00000000"},
        {Frequency::Weekly, "weekly", true, true, "64"},
        {Frequency::Monthly, "monthly", true, true, "00070000"},
        {Frequency::Yearly, "yearly", true, true, "03070000"},
        {Frequency::Easter, "easter", false, true, "00000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shot);
        WhenModal([&c](QDialog *dialog) {
            Wizard w(dialog);
            w.Next();
            // Type 3 is the one that shows the Frequency page after Name.
            w.Choose("type3");
            w.Next();
            w.TypeName(QStringLiteral("Other ") + QString::fromLatin1(c.shot));
            w.Next();
            ASSERT_EQ(w.page(), S::FrequencyPage);
            // Each frequency radio is named "frequency" plus the enum's value.
            w.Choose(QStringLiteral("frequency%1").arg(int(c.frequency)).toLatin1().constData());
            EXPECT_EQ(w.Find<QLabel>("explanation")->text(),
                      EventWizardState::FrequencyExplanation(c.frequency));
            if (c.frequency == Frequency::Monthly)
                w.Shot(QStringLiteral("4-frequency"));
            w.Next();
            if (c.date) {
                ASSERT_EQ(w.page(), S::DatePage);
                w.Shot(QStringLiteral("5-date-") + QString::fromLatin1(c.shot));
                w.Next();
            }
            if (c.details) {
                ASSERT_EQ(w.page(), S::DateDetailsPage);
                // The every spin box shows for every detailed frequency except Monthly.
                EXPECT_EQ(w.Find<QSpinBox>("every")->isVisible(),
                          c.frequency != Frequency::Monthly);
                if (c.frequency == Frequency::Weekly)
                    w.Shot(QStringLiteral("6-date-details-other"));
                w.Next();
            }
            ASSERT_EQ(w.page(), S::ExtraPage);
            // Back from Extra must return to the last page this route visited, which is Date
            // Details, then Date, then Frequency.
            w.Back();
            EXPECT_EQ(w.page(),
                      c.details ? S::DateDetailsPage : (c.date ? S::DatePage : S::FrequencyPage));
            while (w.page() != S::FinishPage)
                w.Next();
            w.Finish();
        });
        // The cases share one database, so each run adds one more event and the check reads the
        // last one stored.
        ASSERT_EQ(EventDialogs::AddEvent(March7, nullptr, false), EventDialogs::Added);
        const QList<EventRecord> stored = EventsDatabase::Stored();
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored.last().dates.first().code, QString::fromLatin1(c.code));
        // Reading the frequency back from the stored rule must give the one chosen.
        EXPECT_EQ(EventRules::FrequencyOf(stored.last().dates.first()), c.frequency);
    }
}

TEST_F(EventWizardTest, CreateManuallyOpensTheEditorWithANumberedNewEvent)
{
    // An existing "New Event" makes the manual editor number the new one "New Event 2".
    Store(QStringLiteral("New Event"));
    // Queued for the editor's question on leaving with unsaved changes, so the new event is not
    // saved.
    prompt.push(PromptAnswer::No); // leaving the editor without saving the new event
    WhenModal([](QDialog *dialog) {
        Wizard w(dialog);
        // Creating manually ends the wizard here, so Finish replaces Next.
        w.Choose("createManually");
        EXPECT_TRUE(w.Shows(QWizard::FinishButton));
        EXPECT_FALSE(w.Shows(QWizard::NextButton));
        // Registered before Finish because the editor opens modally only after the wizard closes.
        // It starts as Once on 7 March with the name selected.
        WhenModal([](QDialog *editor) {
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("Event Editor"));
            auto *name = editor->findChild<QLineEdit *>(QStringLiteral("eventName"));
            EXPECT_EQ(name->text(), QStringLiteral("New Event 2"));
            EXPECT_TRUE(name->hasSelectedText());
            EXPECT_EQ(editor->findChild<QComboBox *>(QStringLiteral("frequency"))->currentText(),
                      QStringLiteral("Once"));
            EXPECT_EQ(editor->findChild<QDateEdit *>(QStringLiteral("onceDate"))->date(),
                      QDate(2009, 3, 7));
            SaveSettledScreenshot(editor, QStringLiteral("event-editor-new-event"));
        });
        w.Finish();
    });
    // The answer No means the database still holds only the event stored above.
    EXPECT_EQ(EventDialogs::AddEvent(March7, nullptr, false), EventDialogs::CreateManually);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Do you want to save your changes?"));
    EXPECT_EQ(EventsDatabase::Stored().size(), 1);
    EXPECT_EQ(Setting("UseWiz"), QStringLiteral("1"));

    // The next wizard starts with that choice.
    WhenModal([](QDialog *dialog) {
        // The saved UseWiz makes the next wizard open with createManually already chosen.
        EXPECT_TRUE(Wizard(dialog).Find<QRadioButton>("createManually")->isChecked());
    });
    EXPECT_EQ(EventDialogs::AddEvent(March7, nullptr, false), EventDialogs::Cancelled);
}

TEST_F(EventWizardTest, CancelStoresNothingAndRemembersNothing)
{
    WhenModal([](QDialog *dialog) {
        Wizard w(dialog);
        w.Next();
        w.Choose("type1");
        // Rejecting writes no event, no UseWiz setting and no notification.
        dialog->reject();
    });
    EXPECT_EQ(EventDialogs::AddEvent(March7, nullptr, false), EventDialogs::Cancelled);
    EXPECT_TRUE(EventsDatabase::Stored().isEmpty());
    EXPECT_TRUE(Setting("UseWiz").isEmpty());
    EXPECT_EQ(posted.Count(Notify::DataChanged), 0);
}

TEST_F(EventWizardTest, FromTheEditorTheEventGoesIntoItsWorkingCopy)
{
    Store(QStringLiteral("Zoo"));
    EventWorkingCopy copy;
    // Preset to 1 so the test can check that a Finish whose box is hidden leaves it at 1.
    AppSettings::instance().SetInt(QStringLiteral("WizAddEvent"), QStringLiteral("FinishEdit"), 1);
    WhenModal([](QDialog *dialog) {
        Wizard w(dialog);
        w.Next();
        w.Choose("type1");
        w.Next();
        w.TypeName(QStringLiteral("Harvest"));
        w.Next();
        // Picking by weekday stores a weekday-kind code, "44110000", instead of a month-day code.
        w.Choose("yearlyByWeekday");
        w.Find<QComboBox>("yearlyOrdinal")->setCurrentIndex(3);
        w.Find<QComboBox>("yearlyWeekday")->setCurrentIndex(3);
        w.Find<QComboBox>("yearlyMonth")->setCurrentIndex(10);
        w.Shot(QStringLiteral("5-date-holiday"));
        // Date, then Date Details, then Extra, then Finish.
        w.Next();
        w.Next();
        w.Next();
        ASSERT_EQ(w.page(), S::FinishPage);
        // The open-editor box is hidden when the wizard runs from the editor.
        EXPECT_FALSE(w.Find<QCheckBox>("openEditor")->isVisible());
        w.Finish();
    });
    int added = -1;
    // With a working copy the event goes into the copy, and added is an index into its events. The
    // database keeps only Zoo.
    ASSERT_EQ(EventDialogs::AddEvent(March7, &copy, true, nullptr, &added), EventDialogs::Added);
    ASSERT_TRUE(copy.events().IsValidIndex(added));
    const EventRecord &event = copy.events().At(added);
    EXPECT_EQ(event.name, QStringLiteral("Harvest"));
    EXPECT_EQ(event.dates.first().code, QStringLiteral("44110000"));
    EXPECT_EQ(event.dates.first().kind, KindWeekdayCode);
    EXPECT_EQ(EventsDatabase::Stored().size(), 1);
    EXPECT_EQ(Setting("FinishEdit"), QStringLiteral("1"));
}

TEST_F(EventWizardTest, TheLastPagesBoxOpensTheEditorOnTheNewEvent)
{
    // With these two stored, the new "Mum" falls between them by name, and the editor shows it at
    // index 1.
    Store(QStringLiteral("Aardvark day"));
    Store(QStringLiteral("Zoo"));
    WhenModal([](QDialog *dialog) {
        Wizard w(dialog);
        // The first Next keeps the wizard and the second keeps the default type 0.
        w.Next();
        w.Next();
        w.TypeName(QStringLiteral("Mum"));
        while (w.page() != S::FinishPage)
            w.Next();
        // Ticking the box makes Finish open the editor on the stored event. FinishEdit keeps the
        // choice as "1".
        w.Find<QCheckBox>("openEditor")->setChecked(true);
        WhenModal([](QDialog *editor) {
            EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("eventName"))->text(),
                      QStringLiteral("Mum"));
            EXPECT_EQ(qobject_cast<DlgEventEditor3 *>(editor)->shownIndex(), 1);
        });
        w.Finish();
    });
    EXPECT_EQ(EventDialogs::AddEvent(March7, nullptr, false), EventDialogs::Added);
    EXPECT_EQ(Setting("FinishEdit"), QStringLiteral("1"));
}

} // namespace

namespace {

TEST_F(EventWizardTest, AnEventTheDatabaseRefusesIsReported)
{
    WhenModal([](QDialog *dialog) {
        Wizard w(dialog);
        w.Next();
        w.Next();
        w.TypeName(QStringLiteral("Mum"));
        while (w.page() != S::FinishPage)
            w.Next();
        // Closing the database just before Finish makes the save fail. AddEvent then reports
        // Cancelled after a single prompt with the Stop icon.
        DbBase::Close();
        w.Finish();
    });
    EXPECT_EQ(EventDialogs::AddEvent(March7, nullptr, false), EventDialogs::Cancelled);
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("The event could not be saved."));
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
}

} // namespace
