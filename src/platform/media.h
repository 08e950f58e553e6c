#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace media {

class Backend;

// Plays one sound or programme at a time. The backend is loaded and made at the first sound:
// made at start-up it would cost every start, most of which never play anything.
class Player : public QObject {
public:
    explicit Player(QObject *parent = nullptr);
    ~Player() override;

    // Setting the address starts playback, as the sounds of the dialogs expect. A missing
    // file, or a missing media module, only leaves the player silent.
    void set_url(const QString &path_or_url);
    QString url() const { return url_; }
    void stop();
    bool created() const { return backend_ != nullptr; }

private:
    void ensure();
    QString url_;
    std::unique_ptr<Backend> backend_;
    bool tried_ = false;
};

} // namespace media
