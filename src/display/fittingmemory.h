#pragma once

#include <QSizeF>
#include <QString>

// Font sizes found by fitting a sample text into a box. This run's answers are taken as they
// are; answers of earlier runs are kept in the user's cache folder with the sample's measure at
// the size found, and hold for a run whose fonts measure the sample the same at that size. Every
// size tried makes the font system load a face, which at the first drawing costs more than the
// drawing itself.
class FittingMemory
{
public:
    struct Answer
    {
        int points = 0;
        QSizeF measured;
    };

    // This run's answer for `key`; 0 when there is none.
    static int Found(const QString &key);
    // An earlier run's answer for `key`, points 0 when there is none.
    static Answer Kept(const QString &key);
    // This run's answer, kept for the next runs with the sample's measure at its size.
    static void Remember(const QString &key, const Answer &answer);

    // Writes the answers used in this run for the next (the newest KeptAnswers), when they
    // differ from what the earlier runs kept.
    static void Keep();
    // Forgets what is in memory, as a new run would start; the kept file stays.
    static void Reset();

    static constexpr int KeptAnswers = 64;
};
