/*
 * Wraps one SettingsFile in a lazily created, process-wide object and serialises every access to
 * it through a read-write lock. Getters take the read lock and setters the write lock. After
 * releasing the lock, a setter asks for a delayed save when the file reports a change. Once
 * SaveSoonAfterChanges has made the single-shot timer, a change starts that timer unless it is
 * already running, so the write lands a fixed delay after the first change of a spell. Paths are
 * stored relative to the program folder and read back as absolute paths.
 */
#include "appsettings.h"

#include <utility>

#include <QFileInfo>
#include <QMutex>
#include <QReadLocker>
#include <QTimer>
#include <QWriteLocker>

#include "app/datafolder.h"
#include "app/pathrules.h"

namespace {

// The instance pointer and its mutex live in function statics, so both exist on first use whatever
// the order of static initialisation.
QMutex &InstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

std::unique_ptr<AppSettings> &Instance()
{
    static std::unique_ptr<AppSettings> instance;
    return instance;
}

const QString FreedesktopCompleteSound =
    QStringLiteral("/usr/share/sounds/freedesktop/stereo/complete.oga");

} // namespace

AppSettings &AppSettings::instance()
{
    QMutexLocker lock(&InstanceMutex());
    std::unique_ptr<AppSettings> &settings = Instance();
    if (!settings)
        settings = std::make_unique<AppSettings>(DataFolder::SettingsFilePath());
    return *settings;
}

bool AppSettings::exists()
{
    QMutexLocker lock(&InstanceMutex());
    return Instance() != nullptr;
}

void AppSettings::Destroy()
{
    std::unique_ptr<AppSettings> settings;
    {
        QMutexLocker lock(&InstanceMutex());
        // The object is moved out under the mutex and saved after the mutex is released; it is
        // destroyed when this function returns.
        settings = std::move(Instance());
    }
    if (settings)
        settings->Save();
}

void AppSettings::setInstanceForTests(std::unique_ptr<AppSettings> settings)
{
    std::unique_ptr<AppSettings> old;
    {
        QMutexLocker lock(&InstanceMutex());
        // The previous object stays in old until the lock is released, so its destructor runs
        // outside the instance mutex.
        old = std::exchange(Instance(), std::move(settings));
    }
}

AppSettings::AppSettings(const QString &settingsFilePath)
{
    m_file.Load(settingsFilePath, true);
}

AppSettings::~AppSettings() = default;

void AppSettings::SaveSoonAfterChanges(int delayMs)
{
    if (!m_saveTimer) {
        m_saveTimer = std::make_unique<QTimer>();
        m_saveTimer->setSingleShot(true);
        // The timer is the connection's context, so Save runs on the thread that created the
        // timer, which is the thread that called this method.
        QObject::connect(m_saveTimer.get(), &QTimer::timeout, m_saveTimer.get(),
                         [this] { Save(); });
    }
    m_saveTimer->setInterval(delayMs);
    // Changes already pending before this call start the wait at once.
    saveSoonIfChanged();
}

void AppSettings::saveSoonIfChanged()
{
    if (!m_saveTimer || !changed())
        return;
    // Queued when the change comes from another thread: a timer starts only on its own.
    QTimer *timer = m_saveTimer.get();
    QMetaObject::invokeMethod(timer, [timer] {
        if (!timer->isActive())
            timer->start();
    });
}

QString AppSettings::GetString(const QString &section, const QString &key, const QString &def) const
{
    QReadLocker lock(&m_lock);
    return m_file.GetString(section, key, def);
}

bool AppSettings::SetString(const QString &section, const QString &key, const QString &value)
{
    bool stored = false;
    {
        QWriteLocker lock(&m_lock);
        stored = m_file.Set(section, key, value);
    }
    // saveSoonIfChanged takes the read lock through changed(), so it must run only after the write
    // lock above has been released.
    if (stored)
        saveSoonIfChanged();
    return stored;
}

// Unlike SettingsFile::GetInt, a stored empty or non-numeric text reads as 0, not as def.
int AppSettings::GetInt(const QString &section, const QString &key, int def) const
{
    return DecimalPrefix(GetString(section, key, QString::number(def)));
}

bool AppSettings::SetInt(const QString &section, const QString &key, int value)
{
    return SetString(section, key, QString::number(value));
}

QString AppSettings::GetPath(const QString &section, const QString &key, const QString &def) const
{
    const QString value = GetString(section, key, def);
    // An empty value, whether stored or the default, is returned as is instead of being resolved
    // against the program folder.
    if (value.isEmpty())
        return value;
    return PathRules::AbsolutePath(DataFolder::ProgramFolder(), value, true);
}

bool AppSettings::SetPath(const QString &section, const QString &key, const QString &path)
{
    return SetString(section, key, PathRules::RelativePath(DataFolder::ProgramFolder(), path));
}

QStringList AppSettings::GetList(const QString &section, const QString &name) const
{
    QReadLocker lock(&m_lock);
    return m_file.GetList(section, name);
}

void AppSettings::AddToList(const QString &section, const QString &name, const QString &value,
                            bool pathMode)
{
    // In path mode the entry is stored relative to the program folder, as SetPath stores single
    // values; this conversion is done before the lock is taken.
    const QString stored =
        pathMode ? PathRules::RelativePath(DataFolder::ProgramFolder(), value) : value;
    {
        QWriteLocker lock(&m_lock);
        m_file.AddToList(section, name, stored, pathMode);
    }
    saveSoonIfChanged();
}

void AppSettings::RemoveFromList(const QString &section, const QString &name, const QString &text)
{
    {
        QWriteLocker lock(&m_lock);
        m_file.RemoveFromList(section, name, text);
    }
    saveSoonIfChanged();
}

bool AppSettings::Save()
{
    QWriteLocker lock(&m_lock);
    // A read-only object reports false without writing; otherwise the result is whatever
    // SaveIfChanged reports.
    return !m_readOnly && m_file.SaveIfChanged();
}

void AppSettings::SetReadOnly()
{
    QWriteLocker lock(&m_lock);
    m_readOnly = true;
    // The file's own auto-save is switched off as well.
    m_file.setAutoSave(false);
}

QString AppSettings::SettingsFolder() const
{
    QReadLocker lock(&m_lock);
    return m_file.FolderOfFile();
}

// The alternative file is found relative to this object's settings folder as it was before the
// switch; for the program-wide object that is the settings folder.
bool AppSettings::LoadAlternate(const QString &path)
{
    QWriteLocker lock(&m_lock);
    const QString full = PathRules::CombinePath(path, m_file.FolderOfFile());
    m_file.Clear();
    // The flag follows the read-only state, whereas the constructor always passes true.
    return m_file.Load(full, !m_readOnly);
}

QString AppSettings::DefaultSoundPath() const
{
    // The freedesktop sound is the default only when that file exists on this system; a stored
    // Reminder/DefaultSound path overrides either default.
    const QString def = QFileInfo::exists(FreedesktopCompleteSound) ? FreedesktopCompleteSound
                                                                    : ShippedDefaultSoundPath();
    return GetPath(QStringLiteral("Reminder"), QStringLiteral("DefaultSound"), def);
}

QString AppSettings::ShippedDefaultSoundPath() const
{
    return DataFolder::ProgramFolder() + QStringLiteral("/Sounds/chimes.wav");
}

QString AppSettings::SirenSoundPath() const
{
    return DataFolder::ProgramFolder() + QStringLiteral("/Sounds/siren.wav");
}

bool AppSettings::changed() const
{
    QReadLocker lock(&m_lock);
    return m_file.changed();
}
