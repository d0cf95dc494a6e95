/*
 * Turns a new severe-weather alert title into up to three reactions, each switched by its own key
 * in the "Severe" settings section. The first is a sound handed to the injected sound sink. The
 * second is a balloon through BalloonNotifier. The third is a warning prompt whose OK opens the
 * current conditions through the balloon host. All three run in that order within one call.
 */
#include "weather/severealertreaction.h"

#include <utility>

#include "app/appsettings.h"
#include "app/prompt.h"
#include "weather/balloonhost.h"
#include "weather/balloonnotifier.h"

namespace {

const QString Section = QStringLiteral("Severe");

} // namespace

SevereAlertReaction::SevereAlertReaction(SoundSink playSound, bool balloonsSupported)
    : m_playSound(std::move(playSound))
    , m_balloonsSupported(balloonsSupported)
{}

void SevereAlertReaction::react(const QString &title) const
{
    if (title.isEmpty())
        return;
    const AppSettings &settings = AppSettings::instance();
    const QString caption = QLatin1StringView(Caption);

    // Sound is on by default; a missing SoundFile falls back to the siren path, and an empty path
    // or no sink plays nothing.
    if (settings.GetInt(Section, QStringLiteral("Sound"), 1) != 0) {
        const QString sound =
            settings.GetPath(Section, QStringLiteral("SoundFile"), settings.SirenSoundPath());
        if (!sound.isEmpty() && m_playSound)
            m_playSound(sound);
    }

    // Balloon defaults to on and Popup to off when balloons are supported, the reverse otherwise,
    // so by default exactly one of the two is shown; keys set explicitly override this.
    if (settings.GetInt(Section, QStringLiteral("Balloon"), m_balloonsSupported ? 1 : 0) != 0)
        BalloonNotifier::instance().Notify(BalloonNotifier::SevereBalloon, caption, title);

    if (settings.GetInt(Section, QStringLiteral("Popup"), m_balloonsSupported ? 0 : 1) == 0)
        return;
    PromptRequest request;
    request.caption = caption;
    request.text = title;
    request.buttons = PromptButtons::OkCancel;
    request.icon = PromptIcon::Warning;
    // Any answer but OK ends here; with no balloon host an OK has no further effect.
    if (Prompt::instance().ask(request) != PromptAnswer::Ok)
        return;
    if (BalloonHost *host = BalloonNotifier::instance().host())
        host->ShowCurrentConditions();
}
