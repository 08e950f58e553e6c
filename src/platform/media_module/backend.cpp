// The media module: the sound player's backend on Qt Multimedia, loaded by the program at its
// first sound.
#include <QAudioOutput>
#include <QMediaPlayer>

#include "platform/media_backend.h"

namespace {

class MultimediaBackend : public media::Backend {
public:
    MultimediaBackend() { player_.setAudioOutput(&output_); }
    ~MultimediaBackend() override { player_.stop(); }
    void play(const QUrl &url) override {
        player_.setSource(url);
        player_.play();
    }
    void stop() override { player_.stop(); }

private:
    QAudioOutput output_;
    QMediaPlayer player_;
};

} // namespace

extern "C" Q_DECL_EXPORT media::Backend *merovandilstek_make_media_backend() {
    return new MultimediaBackend;
}
