#pragma once

#include <QString>

#include <memory>

// What plays a sound or video file. The path is handed over as data: no command text is built
// from it.
class MediaPlayer
{
public:
    virtual ~MediaPlayer() = default;
    // Result codes: 0 for success.
    virtual int open(const QString& path, const QString& alias, const QString& deviceType) = 0;
    virtual int play(const QString& alias) = 0;
    virtual int close(const QString& alias) = 0;

    // The player the module uses; Qt Multimedia unless replaced (tests install their own).
    static MediaPlayer& instance();
    static void install(std::unique_ptr<MediaPlayer> player); // nullptr restores the real one
};

// The alias of the open file; empty when none is open.
inline QString gSoundAlias;

// Opens a WAV, AVI or MID file (by its ending) under a new alias, closing the file open before;
// another ending opens nothing.
void OpenMediaFile(const QString& path);
// Plays the open file; 0 when none is open.
int PlayMediaFile();
// Closes the open file; 0 when none is open.
int CloseMediaFile();
