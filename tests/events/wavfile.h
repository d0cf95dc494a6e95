#pragma once

#include <cmath>

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a mono 16-bit PCM wave file holding `ms` milliseconds of a quiet 440 Hz tone.
inline bool WriteToneWav(const QString &path, int ms, int rate = 8000)
{
    const int samples = rate * ms / 1000;
    QByteArray data;
    data.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const auto s = static_cast<qint16>(3000 * std::sin(2 * M_PI * 440.0 * i / rate));
        data.append(char(s & 0xff));
        data.append(char((s >> 8) & 0xff));
    }
    QByteArray out;
    auto u32 = [&out](quint32 v) {
        for (int i = 0; i < 4; ++i)
            out.append(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](quint16 v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    out.append("RIFF");
    u32(quint32(36 + data.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(rate));
    u32(quint32(rate * 2)); // bytes per second
    u16(2);                 // bytes per frame
    u16(16);                // bits per sample
    out.append("data");
    u32(quint32(data.size()));
    out.append(data);

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
