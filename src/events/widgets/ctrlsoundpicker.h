#pragma once

#include <memory>

#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "app/widgets/filechooser.h"

class MediaPlayer;
class QComboBox;
class QToolButton;

// A sound file: an editable list of recently used sounds, "..." to find one and ">" to hear
// it. The preview has a player of its own; stopping it also stops the alert sound that plays,
// since every player shares one abort.
class CtrlSoundPicker : public QWidget
{
    Q_OBJECT
public:
    // The types the reminder dialogs offer, and the ones of the options page.
    static QList<FileFilter> ReminderFilters();
    static QList<FileFilter> OptionsFilters();

    explicit CtrlSoundPicker(QWidget *parent = nullptr);
    ~CtrlSoundPicker() override;

    void setFilters(const QList<FileFilter> &filters) { m_filters = filters; }
    // The recently used sounds offered in the list; the text stays as it is.
    void setRecent(const QStringList &paths);
    QString path() const;
    void setPath(const QString &path);

    QComboBox *comboBox() const { return m_combo; }
    QToolButton *browseButton() const { return m_browse; }
    QToolButton *playButton() const { return m_play; }

    // How long after a stop the button comes up, and how often a playing preview is asked
    // whether it is still playing.
    static constexpr int ReleaseDelayMs = 100;
    static constexpr int PollMs = 500;
    static constexpr int EndAllowanceMs = 250;

public slots:
    void Browse();
    void PlayOrStop();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void CheckPlaying();
    void ShowPressed(bool pressed);

    QComboBox *m_combo;
    QToolButton *m_browse;
    QToolButton *m_play;
    std::unique_ptr<MediaPlayer> m_player;
    QTimer m_poll;
    QList<FileFilter> m_filters;
};
