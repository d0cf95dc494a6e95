/*
 * Picks a sound file and previews it. The combo box holds the path. Browse() fills it from a file
 * chooser with m_filters, which start as the reminder types until setFilters replaces them.
 * PlayOrStop and CheckPlaying share one single-shot timer. A play puts the button down and sets
 * the timer to the sound's length plus an allowance. Each timeout asks the player again: it rearms
 * every PollMs while the sound plays and raises the button once it stops. The player is made on
 * the first play and destroyed when the control hides.
 */
#include "ctrlsoundpicker.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "events/mediaplayer.h"
#include "events/remindersettings.h"
#include "events/widgets/pickerparts.h"

QList<FileFilter> CtrlSoundPicker::ReminderFilters()
{
    // The platform's own sounds are Ogg files, so the sound types include them.
    return {
        {QStringLiteral("Sound files (*.wav; *.mp3; *.ogg; *.oga)"),
         QStringLiteral("*.wav *.mp3 *.ogg *.oga")},
        {QStringLiteral("Wav files (*.wav)"), QStringLiteral("*.wav")},
        {QStringLiteral("Mp3 files (*.mp3)"), QStringLiteral("*.mp3")},
        PickerParts::AllFiles(),
    };
}

QList<FileFilter> CtrlSoundPicker::OptionsFilters()
{
    return {
        {QStringLiteral("Sound files (*.wav)"), QStringLiteral("*.wav")},
        PickerParts::AllFiles(),
    };
}

CtrlSoundPicker::CtrlSoundPicker(QWidget *parent)
    : QWidget(parent)
    , m_combo(PickerParts::MakeCombo(this))
    , m_browse(PickerParts::MakeButton(QStringLiteral("..."), this))
    , m_play(PickerParts::MakeButton(QStringLiteral(">"), this))
    , m_filters(ReminderFilters())
{
    m_combo->setObjectName(QStringLiteral("soundCombo"));
    m_browse->setObjectName(QStringLiteral("soundBrowseButton"));
    m_browse->setToolTip(QStringLiteral("Find a sound file"));
    m_play->setObjectName(QStringLiteral("soundPlayButton"));
    m_play->setToolTip(QStringLiteral("Play the selected sound file"));
    // A click toggles the button before PlayOrStop runs, which then sets the state the button
    // should show.
    m_play->setCheckable(true);

    // Single shot, so each timeout decides for itself whether and when the timer fires again.
    m_poll.setSingleShot(true);

    PickerParts::LayOut(this, m_combo, m_browse, m_play);

    connect(m_browse, &QToolButton::clicked, this, &CtrlSoundPicker::Browse);
    connect(m_play, &QToolButton::clicked, this, &CtrlSoundPicker::PlayOrStop);
    connect(&m_poll, &QTimer::timeout, this, &CtrlSoundPicker::CheckPlaying);
}

CtrlSoundPicker::~CtrlSoundPicker() = default;

void CtrlSoundPicker::setRecent(const QStringList &paths)
{
    PickerParts::SetItems(m_combo, paths);
}

QString CtrlSoundPicker::path() const
{
    return m_combo->currentText();
}

void CtrlSoundPicker::setPath(const QString &path)
{
    m_combo->setEditText(path);
}

void CtrlSoundPicker::Browse()
{
    FileRequest request;
    request.title = QStringLiteral("Find Sound");
    // Without a sound the search starts where the default sound lies.
    request.start =
        path().isEmpty() ? QFileInfo(ReminderSettings::DefaultSound()).absolutePath() : path();
    request.filters = m_filters;
    const QString chosen = FileChooser::instance().openFile(this, request);
    if (!chosen.isEmpty())
        setPath(chosen);
}

void CtrlSoundPicker::PlayOrStop()
{
    // Stopping keeps the button down; the check ReleaseDelayMs later raises it once the player
    // reports it is no longer playing.
    if (m_player && m_player->IsPlaying()) {
        m_player->Stop();
        // Still down for a moment, so the click is seen to have done something.
        ShowPressed(true);
        m_poll.start(ReleaseDelayMs);
        return;
    }
    // With no path nothing plays, and the button the click toggled goes back up.
    if (path().isEmpty()) {
        ShowPressed(false);
        return;
    }
    if (!m_player)
        m_player = std::make_unique<MediaPlayer>();
    m_player->Play(path(), false);
    ShowPressed(true);
    // The first check comes just after the expected end: a Length of 2000 sets the timer to 2250.
    m_poll.start(int(m_player->Length() + EndAllowanceMs));
}

void CtrlSoundPicker::CheckPlaying()
{
    // While the sound still plays, the button stays down and the next check follows PollMs later.
    if (m_player && m_player->IsPlaying()) {
        ShowPressed(true);
        m_poll.start(PollMs);
        return;
    }
    ShowPressed(false);
}

void CtrlSoundPicker::hideEvent(QHideEvent *event)
{
    // Closed without Stop(): that would signal the shared abort and cut an alert sound short.
    m_poll.stop();
    m_player.reset();
    ShowPressed(false);
    QWidget::hideEvent(event);
}

void CtrlSoundPicker::ShowPressed(bool pressed)
{
    m_play->setChecked(pressed);
}
