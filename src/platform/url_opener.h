#pragma once
// Opening a URL with the desktop's handler (a mail link, a folder). Never a shell command.
#include <QUrl>
#include <vector>

namespace kv::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url) = 0;

    static UrlOpener& real();
};

UrlOpener& url_opener();

class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened_.push_back(url);
        return true;
    }
    const std::vector<QUrl>& opened() const { return opened_; }

private:
    std::vector<QUrl> opened_;
};

}  // namespace kv::platform
