/*
 * Tests that EventIconCatalogue lists the icon names in IconList.txt, headings included, and then
 * adds the pictures the list leaves out. It also tests that PathOf finds a picture by its name in
 * a temporary folder, and that without the list every picture is offered.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "events/eventiconcatalogue.h"

namespace {

using Entry = EventIconCatalogue::Entry;

// A failing ASSERT here returns only from this helper; the test itself carries on.
void WriteFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(EventIconCatalogue, FollowsTheListAndAppendsThePicturesItDoesNotName)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    for (const char *name : {"Cake_01.png", "Heart_01.png", "Zebra.png", "Apple.jpg"})
        WriteFile(dir, QString::fromLatin1(name), "picture");
    // The list mixes line endings and contains a blank line, a name with no picture, and a second
    // spelling of Cake_01 that differs only in case.
    WriteFile(dir, QStringLiteral("IconList.txt"),
              "--- Birthdays ---\r\nCake_01\n\nMissing_01\n--- Love ---\nHeart_01\ncake_01\n");

    // Headings are marked true and kept in place; the blank line, the missing picture and the
    // case-only duplicate are dropped, and the pictures the list does not name come last, Apple
    // before Zebra.
    const QList<Entry> expected = {{QStringLiteral("--- Birthdays ---"), true},
                                   {QStringLiteral("Cake_01"), false},
                                   {QStringLiteral("--- Love ---"), true},
                                   {QStringLiteral("Heart_01"), false},
                                   {QStringLiteral("Apple"), false},
                                   {QStringLiteral("Zebra"), false}};
    EXPECT_EQ(EventIconCatalogue::Entries(folder.path()), expected);
    // The picture is found under its name whatever its extension, here .jpg.
    EXPECT_EQ(EventIconCatalogue::PathOf(QStringLiteral("Apple"), folder.path()),
              dir.filePath(QStringLiteral("Apple.jpg")));
    // Neither a name without a picture nor a heading has a path.
    EXPECT_TRUE(EventIconCatalogue::PathOf(QStringLiteral("Missing_01"), folder.path()).isEmpty());
    EXPECT_TRUE(
        EventIconCatalogue::PathOf(QStringLiteral("--- Love ---"), folder.path()).isEmpty());

    // Without a list every picture is offered by name.
    QFile::remove(dir.filePath(QStringLiteral("IconList.txt")));
    // Without the list all four pictures are offered, and Apple comes first.
    EXPECT_EQ(EventIconCatalogue::Entries(folder.path()).size(), 4);
    EXPECT_EQ(EventIconCatalogue::Entries(folder.path()).first().text, QStringLiteral("Apple"));
}
