/*
 * Times three operations on a settings file of realistic size: loading it from disk, saving it to
 * another path and reading one string value. Each benchmark makes its own copy of the file in a
 * temporary directory through Files. The save and lookup benchmarks load the file once before
 * timing, so only the save or the lookup is measured.
 */
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "app/settingsfile.h"

namespace {

// A settings file of the size a long-used installation reaches: 2000 keys in 40 sections, with
// window placements, colours, paths and recently-used lists among them.
QByteArray RealisticSettings()
{
    QByteArray text;
    for (int s = 0; s < 40; ++s) {
        // Each section header starts with a CRLF, so the text opens with an empty line before
        // [Section0].
        text += "\r\n[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 50; ++k) {
            const QByteArray key = "Key" + QByteArray::number(k);
            // k % 5 cycles five line shapes through each section's 50 keys, ten of each. Case 3
            // gives Recent_MRU_3 and Recent_MRU_8 five times each, so every section repeats those
            // two keys.
            switch (k % 5) {
            case 0:
                text += key + " = 120 80 1024 768 1\r\n";
                break;
            case 1:
                text += "rgb" + key + " = #1E90FF\r\n";
                break;
            case 2:
                text += key + " = Themes/Images/Picture " + QByteArray::number(k) + ".kzt\r\n";
                break;
            case 3:
                text += "Recent_MRU_" + QByteArray::number(k % 10) + " = /home/user/Documents/" +
                        key + ".evt\r\n";
                break;
            default:
                text += key + " = " + QByteArray::number(k * 37) + "\r\n";
                break;
            }
        }
    }
    return text;
}

// Writes the generated text into a fresh temporary directory on construction; the directory and
// the file go away with the object.
struct Files
{
    Files()
    {
        path = temp.path() + QStringLiteral("/settings.ini");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(RealisticSettings());
    }
    QTemporaryDir temp;
    QString path;
};

void BM_SettingsFileLoad(benchmark::State &state)
{
    Files files;
    for (auto _ : state) {
        // A new SettingsFile each round, so every load starts from an empty object and not from
        // one that already holds the data.
        SettingsFile file;
        benchmark::DoNotOptimize(file.Load(files.path, false));
    }
}
BENCHMARK(BM_SettingsFileLoad)->Unit(benchmark::kMicrosecond);

void BM_SettingsFileSave(benchmark::State &state)
{
    Files files;
    SettingsFile file;
    file.Load(files.path, false);
    const QString target = files.temp.path() + QStringLiteral("/saved.ini");
    // Every round saves to the same target path.
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Save(target));
}
BENCHMARK(BM_SettingsFileSave)->Unit(benchmark::kMicrosecond);

void BM_SettingsFileGetString(benchmark::State &state)
{
    Files files;
    SettingsFile file;
    file.Load(files.path, false);
    const QString section = QStringLiteral("Section20");
    const QString key = QStringLiteral("Key24");
    for (auto _ : state)
        benchmark::DoNotOptimize(file.GetString(section, key));
}
BENCHMARK(BM_SettingsFileGetString);

} // namespace
