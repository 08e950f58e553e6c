#pragma once

#include <QRect>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

// The benchmarks' mouse on a display: a client of the display server of its own, which moves the
// pointer and presses the buttons through the server's test extension, as a mouse does, and reads
// back what the screen shows.
class XServer {
public:
    XServer() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_query_extension_reply_t *x = xcb_get_extension_data(c_, &xtest_);
        ok_ = x && x->present;
    }
    ~XServer() { xcb_disconnect(c_); }
    bool ok() const { return ok_; }

    // type: 4 press, 5 release, 6 motion to (x, y).
    void input(uint8_t type, uint8_t detail, int x = 0, int y = 0) {
        struct {
            uint8_t major, minor;
            uint16_t length;
            uint8_t type, detail, pad0[2];
            uint32_t time, root;
            uint8_t pad1[8];
            int16_t x, y;
            uint8_t pad2[7];
            uint8_t device;
        } request{};
        static_assert(sizeof(request) == 36);
        request.type = type;
        request.detail = detail;
        request.root = type == 6 ? root_ : 0;
        request.x = int16_t(x);
        request.y = int16_t(y);
        xcb_protocol_request_t how = {1, &xtest_, 2, 1};
        iovec parts[3];
        parts[2].iov_base = &request;
        parts[2].iov_len = sizeof(request);
        xcb_send_request(c_, 0, parts + 2, &how);
        xcb_flush(c_);
    }

    // A digest of the screen's pixels in `r` (global coordinates), as the server has them now.
    quint64 digest(const QRect &r) {
        xcb_get_image_reply_t *image =
            xcb_get_image_reply(c_,
                                xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(r.x()),
                                              int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()), ~0u),
                                nullptr);
        if (!image) return 0;
        const uint8_t *p = xcb_get_image_data(image);
        const int n = xcb_get_image_data_length(image);
        quint64 h = 1469598103934665603ull;
        for (int k = 0; k < n; ++k)
            h = (h ^ p[k]) * 1099511628211ull;
        free(image);
        return h;
    }

private:
    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_extension_t xtest_ = {"XTEST", 0};
    bool ok_ = false;
};
