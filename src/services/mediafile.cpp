/*
 * Plays one sound or video file at a time through a replaceable player. The free functions keep
 * the current file's alias in gSoundAlias and pass it to MediaPlayer::instance(), which creates
 * the Qt player on first need. OpenMediaFile must come before PlayMediaFile, which otherwise does
 * nothing and returns 0.
 */
#include "mediafile.h"

#include "common/clock.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <map>

namespace {

// Qt Multimedia: one player per alias, playing in the background.
class QtMediaPlayer : public MediaPlayer
{
public:
    int open(const QString& path, const QString& alias, const QString& deviceType) override
    {
        Q_UNUSED(deviceType); // the backend tells the kinds apart itself
        // An alias already in use gets a fresh player and output in place of its old ones.
        auto& entry = m_open[alias];
        entry.player = std::make_unique<QMediaPlayer>();
        entry.output = std::make_unique<QAudioOutput>();
        entry.player->setAudioOutput(entry.output.get());
        entry.player->setSource(QUrl::fromLocalFile(path));
        // Loading can go on after setSource returns, so 0 means only that no error is known yet.
        return entry.player->error() == QMediaPlayer::NoError ? 0 : 1;
    }

    int play(const QString& alias) override
    {
        const auto found = m_open.find(alias);
        if (found == m_open.end())
            return 1;
        found->second.player->play();
        return 0;
    }

    // Erasing the entry destroys its player, which ends playback; an unknown alias gives 1.
    int close(const QString& alias) override { return m_open.erase(alias) ? 0 : 1; }

private:
    struct Open
    {
        std::unique_ptr<QMediaPlayer> player;
        std::unique_ptr<QAudioOutput> output;
    };
    std::map<QString, Open> m_open;
};

// Returns the owning pointer by reference so that install can swap it; while it is empty, instance
// creates the Qt player.
std::unique_ptr<MediaPlayer>& installed()
{
    static std::unique_ptr<MediaPlayer> player;
    return player;
}

// Looks at the last three characters in any case, so "ding.wav" gives "Waveaudio". An empty result
// means the ending isn't supported.
QString deviceTypeOf(const QString& path)
{
    const QString ending = path.right(3).toUpper();
    if (ending == u"WAV")
        return QStringLiteral("Waveaudio");
    if (ending == u"AVI")
        return QStringLiteral("AviVideo");
    if (ending == u"MID")
        return QStringLiteral("Sequencer");
    return QString();
}

} // namespace

MediaPlayer& MediaPlayer::instance()
{
    if (!installed())
        installed() = std::make_unique<QtMediaPlayer>();
    return *installed();
}

void MediaPlayer::install(std::unique_ptr<MediaPlayer> player)
{
    installed() = std::move(player);
}

void OpenMediaFile(const QString& path)
{
    if (!gSoundAlias.isEmpty())
        CloseMediaFile();
    const QString deviceType = deviceTypeOf(path);
    if (deviceType.isEmpty())
        return;
    // At 10:07 "ding.wav" gets the alias "wav7". Two files opened in the same minute can share an
    // alias, which is why the earlier one is closed first.
    gSoundAlias = path.right(3) + QString::number(Clock::now().time().minute());
    MediaPlayer::instance().open(path, gSoundAlias, deviceType);
}

int PlayMediaFile()
{
    if (gSoundAlias.isEmpty())
        return 0;
    return MediaPlayer::instance().play(gSoundAlias);
}

int CloseMediaFile()
{
    if (gSoundAlias.isEmpty())
        return 0;
    const int result = MediaPlayer::instance().close(gSoundAlias);
    // Cleared whatever close returned, so a failed close doesn't block the next open.
    gSoundAlias.clear();
    return result;
}
