#pragma once
// Desktops people have, on an X display of a test's own: a panel along the top edge (a dock window
// with a strut, as GNOME, Xfce and KDE panels are) and monitors side by side on one screen (the
// RandR SetMonitor request that `xrandr --setmonitor` sends). Spoken to the server directly, so
// that no X tool beyond the server and the window manager is needed. Both are set up before the
// window manager starts, which reads them then.
#include <QByteArray>
#include <QRect>
#include <QString>

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace apptest {

// One connection to a display, closed at the end of the scope. A dock window made through it
// lives as long as the connection.
class XDesktop {
public:
    explicit XDesktop(const QString& display)
    {
        const QByteArray name = display.toLocal8Bit();
        mConnection = xcb_connect(name.constData(), &mScreenNumber);
        if (xcb_connection_has_error(mConnection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mConnection));
        for (int i = 0; i < mScreenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        mScreen = it.rem ? it.data : nullptr;
    }
    ~XDesktop()
    {
        if (mConnection)
            xcb_disconnect(mConnection);
    }
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool Ok() const { return mConnection && !xcb_connection_has_error(mConnection) && mScreen; }

    // A dock window across the top of the screen, height pixels high, reserving that band (its
    // strut) so that the window manager keeps other windows out of it.
    bool AddTopPanel(int height)
    {
        if (!Ok())
            return false;
        const xcb_window_t w = xcb_generate_id(mConnection);
        const uint32_t width = mScreen->width_in_pixels;
        const uint32_t values[] = {mScreen->white_pixel};
        xcb_create_window(mConnection, XCB_COPY_FROM_PARENT, w, mScreen->root, 0, 0, static_cast<uint16_t>(width),
                          static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, mScreen->root_visual,
                          XCB_CW_BACK_PIXEL, values);
        const xcb_atom_t type = Atom("_NET_WM_WINDOW_TYPE");
        const xcb_atom_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, w, type, XCB_ATOM_ATOM, 32, 1, &dock);
        const uint32_t strut[4] = {0, 0, static_cast<uint32_t>(height), 0};
        xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                            strut);
        // left, right, top, bottom, then the start and end of each band
        const uint32_t partial[12] = {0, 0, static_cast<uint32_t>(height), 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
        xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                            32, 12, partial);
        xcb_map_window(mConnection, w);
        return Sync();
    }

    // Declares a monitor of the screen at rect (the RandR 1.5 SetMonitor request). The first
    // monitor declared takes the screen's output, whose own monitor it then replaces; the others
    // have none.
    bool SetMonitor(const char* name, const QRect& rect, bool primary)
    {
        if (!Ok() || !QueryRandrVersion())
            return false;
        const uint32_t output = mOutputTaken ? 0 : FirstOutput();
        mOutputTaken = true;
        struct Request {
            uint32_t window;
            uint32_t name;
            uint8_t primary;
            uint8_t automatic;
            uint16_t noutput;
            int16_t x, y;
            uint16_t width, height;
            uint32_t widthMm, heightMm;
            uint32_t output;
        } request{};
        static_assert(sizeof(Request) == 32);
        request.window = mScreen->root;
        request.name = Atom(name);
        request.primary = primary ? 1 : 0;
        request.noutput = output ? 1 : 0;
        request.x = static_cast<int16_t>(rect.x());
        request.y = static_cast<int16_t>(rect.y());
        request.width = static_cast<uint16_t>(rect.width());
        request.height = static_cast<uint16_t>(rect.height());
        request.widthMm = static_cast<uint32_t>(rect.width() / 4);
        request.heightMm = static_cast<uint32_t>(rect.height() / 4);
        request.output = output;
        const size_t size = output ? sizeof(request) : sizeof(request) - 4;
        xcb_generic_error_t* error = nullptr;
        std::free(RandrRequest(43 /* SetMonitor */, &request, size, false, &error));
        const bool ok = error == nullptr;
        std::free(error);
        return ok;
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            mConnection, xcb_intern_atom(mConnection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return atom;
    }

    bool Sync()
    {
        std::free(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr));
        return !xcb_connection_has_error(mConnection);
    }

    // Sends a RandR request of that minor opcode with body (the bytes after its 4-byte header);
    // answers its reply (freed by the caller), or null for a request without one or an error.
    void* RandrRequest(uint8_t minor, const void* body, size_t size, bool hasReply, xcb_generic_error_t** error)
    {
        static xcb_extension_t randr = {"RANDR", 0};
        const uint32_t header = 0; // major and minor opcode and length, filled in by xcb
        struct iovec parts[4];
        parts[2].iov_base = const_cast<uint32_t*>(&header);
        parts[2].iov_len = 4;
        parts[3].iov_base = const_cast<void*>(body);
        parts[3].iov_len = size;
        xcb_protocol_request_t protocol = {2, &randr, minor, hasReply ? uint8_t(0) : uint8_t(1)};
        const unsigned int sequence = xcb_send_request(mConnection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
        if (hasReply)
            return xcb_wait_for_reply(mConnection, sequence, error);
        *error = xcb_request_check(mConnection, xcb_void_cookie_t{sequence});
        return nullptr;
    }

    // RandR answers monitor requests only to a client that has told it its version.
    bool QueryRandrVersion()
    {
        const uint32_t version[2] = {1, 5};
        xcb_generic_error_t* error = nullptr;
        void* reply = RandrRequest(0 /* QueryVersion */, version, sizeof(version), true, &error);
        std::free(error);
        const bool ok = reply != nullptr;
        std::free(reply);
        return ok;
    }

    // The screen's first output (GetScreenResourcesCurrent), or 0.
    uint32_t FirstOutput()
    {
        const uint32_t window = mScreen->root;
        xcb_generic_error_t* error = nullptr;
        auto* reply = static_cast<uint8_t*>(RandrRequest(25, &window, sizeof(window), true, &error));
        std::free(error);
        if (!reply)
            return 0;
        // 32 bytes of reply header: the counts of CRTCs and outputs at 16 and 18; then the CRTCs
        // and the outputs, 4 bytes each.
        uint16_t crtcs = 0;
        uint16_t outputs = 0;
        std::memcpy(&crtcs, reply + 16, 2);
        std::memcpy(&outputs, reply + 18, 2);
        uint32_t output = 0;
        if (outputs > 0)
            std::memcpy(&output, reply + 32 + 4 * crtcs, 4);
        std::free(reply);
        return output;
    }

    xcb_connection_t* mConnection = nullptr;
    xcb_screen_t* mScreen = nullptr;
    int mScreenNumber = 0;
    bool mOutputTaken = false;
};

} // namespace apptest
