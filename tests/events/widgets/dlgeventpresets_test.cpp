/*
 * Checks the event-presets dialog against two preset files written into a temporary folder and two
 * events stored before each test. The fixture writes the `.evt` files, stores the events and only
 * then builds the working copy the dialog edits. The Rows, Row and SelectAll helpers read the
 * dialog's widgets by object name. CopyNames reads the working copy's event names back, so each
 * test can see what accept or reject left behind.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "eventdialogtest.h"
#include "events/eventworkingcopy.h"
#include "events/widgets/dlgeventpresets.h"

namespace {

class EventPresetsTest : public EventDialogTest
{
protected:
    void SetUp() override
    {
        // The Family preset names Wedding day twice and Tom's birthday once; Import shows the two
        // Wedding day lines as one row, and Delete offers Tom's birthday.
        WritePreset("Family", "05170000 0|\"Family Events\" Heart_01 \"\" Anna's birthday\n"
                              "10030000 0|\"Family Events\" \"\" \"\" Wedding day\n"
                              "06120000 0|\"Family Events\" \"\" \"\" Wedding day\n"
                              "11270000 0|\"Family Events\" \"\" \"\" Tom's birthday\n");
        WritePreset("Clubs", "21010000 1|Clubs \"\" \"\" Club meeting\n");
        // Stored in lower case on purpose: the tests expect "Tom's birthday" from the preset to
        // match it, so names are compared without regard to case.
        Store(QStringLiteral("tom's birthday"), {MakeRule("11270000")});
        Store(QStringLiteral("Dentist"), {MakeRule("03202009")});
        // Created last, after both Store calls; the tests expect the copy to list Dentist and
        // tom's birthday from the start.
        copy = std::make_unique<EventWorkingCopy>();
    }

    void WritePreset(const char *name, const char *lines)
    {
        QFile file(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".evt")));
        // An ASSERT inside a void helper only leaves the helper, so a failed open still lets SetUp
        // go on without that preset file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    // Column 0 holds each row's event name and column 1 holds how often it occurs.
    static QStringList Rows(DlgEventPresets &dialog, int column)
    {
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("presetEvents"));
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(column));
        return rows;
    }
    static QTreeWidgetItem *Row(DlgEventPresets &dialog, int row)
    {
        return dialog.findChild<QTreeWidget *>(QStringLiteral("presetEvents"))->topLevelItem(row);
    }
    static QCheckBox *SelectAll(DlgEventPresets &dialog)
    {
        return dialog.findChild<QCheckBox *>(QStringLiteral("selectAll"));
    }
    QStringList CopyNames() const
    {
        // Names come back in the copy's own order, which is what the expected lists below compare
        // against.
        QStringList names;
        for (const EventRecord &event : copy->events().Events())
            names.append(event.name);
        return names;
    }

    QTemporaryDir folder;
    std::unique_ptr<EventWorkingCopy> copy;
};

TEST_F(EventPresetsTest, ImportOffersTheEventsNotThereYet)
{
    DlgEventPresets dialog(*copy, nullptr, folder.path());
    dialog.show();
    auto *presets = dialog.findChild<QComboBox *>(QStringLiteral("presetList"));
    // The dialog opens on Clubs, so Family has to be chosen before the rows are read.
    EXPECT_EQ(presets->currentText(), QStringLiteral("Clubs"));
    presets->setCurrentText(QStringLiteral("Family"));
    SaveSettledScreenshot(&dialog, QStringLiteral("event-presets"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty());

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Event Presets"));
    EXPECT_EQ(dialog.mode(), EventPresets::Mode::Import);
    // Tom's birthday is left out because an event of that name is already stored, and Wedding day
    // is listed once.
    EXPECT_EQ(Rows(dialog, 0),
              (QStringList{QStringLiteral("Anna's birthday"), QStringLiteral("Wedding day")}));
    EXPECT_EQ(Rows(dialog, 1),
              (QStringList{QStringLiteral("Yearly, May 17"), QStringLiteral("Multiple")}));
    EXPECT_EQ(Row(dialog, 0)->checkState(0), Qt::Checked);
    EXPECT_EQ(SelectAll(dialog)->checkState(), Qt::Checked);

    // Select All follows the rows, and a click never leaves it mixed.
    Row(dialog, 0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(SelectAll(dialog)->checkState(), Qt::PartiallyChecked);
    SelectAll(dialog)->click();
    EXPECT_EQ(SelectAll(dialog)->checkState(), Qt::Checked);
    EXPECT_EQ(Row(dialog, 0)->checkState(0), Qt::Checked);
    SelectAll(dialog)->click();
    EXPECT_EQ(SelectAll(dialog)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Row(dialog, 1)->checkState(0), Qt::Unchecked);
    SelectAll(dialog)->click();
    EXPECT_EQ(Row(dialog, 1)->checkState(0), Qt::Checked);

    Row(dialog, 0)->setCheckState(0, Qt::Unchecked);
    // Only Wedding day is still checked, so accept imports just that event.
    dialog.accept();
    EXPECT_EQ(CopyNames(), (QStringList{QStringLiteral("Dentist"), QStringLiteral("tom's birthday"),
                                        QStringLiteral("Wedding day")}));
    // The new event is at index 2 and has id -1 because it is not stored yet; its two preset lines
    // become two dates.
    const EventRecord wedding = copy->events().At(2);
    EXPECT_EQ(wedding.id, -1);
    EXPECT_EQ(wedding.dates.size(), 2);
    EXPECT_EQ(wedding.category, QStringLiteral("Family Events"));
}

TEST_F(EventPresetsTest, DeleteOffersTheEventsThereAndRemovesThemByName)
{
    DlgEventPresets dialog(*copy, nullptr, folder.path());
    dialog.findChild<QComboBox *>(QStringLiteral("presetList"))
        ->setCurrentText(QStringLiteral("Family"));
    dialog.findChild<QRadioButton *>(QStringLiteral("deleteChoice"))->click();
    EXPECT_EQ(dialog.mode(), EventPresets::Mode::Delete);
    // Delete mode offers only the preset events the user already has, and here that is Tom's
    // birthday alone.
    EXPECT_EQ(Rows(dialog, 0), QStringList{QStringLiteral("Tom's birthday")});
    dialog.show();
    SaveSettledScreenshot(&dialog, QStringLiteral("event-presets-delete"));

    dialog.accept();
    EXPECT_EQ(CopyNames(), QStringList{QStringLiteral("Dentist")});
    // The removed event was already stored, so its id is kept in the working copy's list of
    // deletions.
    EXPECT_EQ(copy->deletedEventIds().size(), 1u);
}

TEST_F(EventPresetsTest, CancelAndAPresetWithNothingToOfferChangeNothing)
{
    DlgEventPresets dialog(*copy, nullptr, folder.path());
    dialog.findChild<QRadioButton *>(QStringLiteral("deleteChoice"))->click();
    EXPECT_TRUE(Rows(dialog, 0).isEmpty()); // the user has no club meeting
    // With no rows, Select All stays unchecked rather than checked.
    EXPECT_EQ(SelectAll(dialog)->checkState(), Qt::Unchecked);
    dialog.accept();
    dialog.findChild<QRadioButton *>(QStringLiteral("importChoice"))->click();
    dialog.reject();
    // Neither an accept with nothing offered nor a reject leaves the working copy marked as
    // changed.
    EXPECT_FALSE(copy->changed());
    EXPECT_EQ(CopyNames(),
              (QStringList{QStringLiteral("Dentist"), QStringLiteral("tom's birthday")}));
}

} // namespace
