#pragma once

// What we use of WebView2. Each type is the interface of that name with "ICoreWebView2" in front,
// and each number in angle brackets is a slot of its table. Both are fixed for good by Microsoft.

#include <cstdint>

#include "hosts/windows/webview2/object.hpp"

namespace qm::shell::webview2 {

using com::Outcome;
using com::Ptr;

/// Told once how an asynchronous call ended. The product is usable only after a success.
template <class Product>
using Completed = Handler<HRESULT, Product>;

struct Color {
  std::uint8_t alpha;  ///< 0 or 255.
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

enum class ProcessFailedKind : std::int32_t { browser_exited = 0, renderer_exited = 1 };

struct WebResourceRequest : Object {
  Outcome<std::string> uri() { return get_text<3>(); }
};

struct WebResourceResponse : Object {};

// The details of events. `handler_iid` identifies the handler that is given them.

struct NavigationStarting : Object {
  static constexpr Iid handler_iid = "9ADBE429-F36D-432B-9DDC-F8881FBD76E3";

  Outcome<std::string> uri() { return get_text<3>(); }
  Outcome<> cancel() { return run<8, BOOL>(TRUE); }
};

struct NewWindowRequested : Object {
  static constexpr Iid handler_iid = "D4C185FE-C81C-4989-97AF-2D3FA7AB5651";

  /// With nothing else set, no window opens.
  Outcome<> mark_handled() { return run<6, BOOL>(TRUE); }
};

struct WebMessageReceived : Object {
  static constexpr Iid handler_iid = "57213F19-00E6-49FA-8E07-898EA01ECBD2";

  Outcome<std::string> source() { return get_text<3>(); }
  /// Fails if the page posted anything but a string.
  Outcome<std::string> text() { return get_text<5>(); }
};

struct WebResourceRequested : Object {
  static constexpr Iid handler_iid = "AB00B74C-15F1-4646-80E8-E76341D25D71";

  Outcome<Ptr<WebResourceRequest>> request() { return get<3, WebResourceRequest>(); }
  Outcome<> set_response(WebResourceResponse& response) { return run<5>(&response); }
};

struct ProcessFailed : Object {
  static constexpr Iid handler_iid = "79E0AEA4-990B-42D9-AA1D-0FCC2E5BC7F1";

  Outcome<ProcessFailedKind> kind() {
    ProcessFailedKind kind{};
    QM_TRY(run<3>(&kind));
    return kind;
  }
};

// The view. A numbered interface is missing from runtimes older than the build named.

struct Settings : Object {
  Outcome<> enable_status_bar(BOOL enabled) { return run<10>(enabled); }
  Outcome<> enable_dev_tools(BOOL enabled) { return run<12>(enabled); }
  Outcome<> enable_context_menus(BOOL enabled) { return run<14>(enabled); }
  Outcome<> enable_zoom_control(BOOL enabled) { return run<18>(enabled); }
};

struct Settings3 : Object {  // Build 864.
  static constexpr Iid iid = "FDB5AB74-AF33-4854-84F0-0A631DEB5EBA";

  Outcome<> enable_browser_keys(BOOL enabled) { return run<24>(enabled); }
};

/// ICoreWebView2 itself.
struct View : Object {
  template <class Event>
  using Listener = std::function<void(Event&)>;

  Outcome<Ptr<Settings>> settings() { return get<3, Settings>(); }
  Outcome<> navigate(std::string_view address) { return run<5>(os::to_wide(address).c_str()); }
  Outcome<> reload() { return run<31>(); }
  Outcome<> post_json(std::string_view text) { return run<32>(os::to_wide(text).c_str()); }

  /// The script runs in the documents that are created after `done` has been told.
  Outcome<> add_document_script(std::string_view script, Completed<const wchar_t*>::Function done) {
    const auto handler =
        Completed<const wchar_t*>::create("B99369F3-9B11-47B5-BC6F-8E7895FCEA17", std::move(done));
    return run<27>(os::to_wide(script).c_str(), handler.get());
  }

  /// Raises `WebResourceRequested` for the addresses that match, where "*" is any text.
  Outcome<> add_resource_filter(std::string_view pattern) {
    constexpr std::int32_t every_kind_of_resource = 0;
    return run<57>(os::to_wide(pattern).c_str(), every_kind_of_resource);
  }

  Outcome<> on_navigation(Listener<NavigationStarting> listener) { return add<7>(listener); }
  Outcome<> on_frame_navigation(Listener<NavigationStarting> listener) { return add<17>(listener); }
  Outcome<> on_process_failed(Listener<ProcessFailed> listener) { return add<25>(listener); }
  Outcome<> on_message(Listener<WebMessageReceived> listener) { return add<34>(listener); }
  Outcome<> on_new_window(Listener<NewWindowRequested> listener) { return add<44>(listener); }
  Outcome<> on_resource(Listener<WebResourceRequested> listener) { return add<55>(listener); }

 private:
  template <int slot, class Event>
  Outcome<> add(const Listener<Event>& listener) {
    const auto handler = Handler<View*, Event*>::create(
        Event::handler_iid, [listener](View*, Event* event) { listener(*event); });
    std::int64_t token = 0;  // Not kept: closing the controller removes every handler.
    return run<slot>(handler.get(), &token);
  }
};

/// The view as a child window. It closes when the last reference goes.
struct Controller : Object {
  static constexpr Iid iid = "4D00C0D1-9434-4EB6-8078-8697A560334F";

  Outcome<> set_visible(BOOL visible) { return run<4>(visible); }
  Outcome<> set_bounds(RECT in_parent) { return run<6>(in_parent); }
  Outcome<> take_focus() {
    constexpr std::int32_t programmatic = 0;
    return run<12>(programmatic);
  }
  Outcome<> notify_parent_moved() { return run<23>(); }
  Outcome<> close() { return run<24>(); }
  Outcome<Ptr<View>> view() { return get<25, View>(); }
};

struct Controller2 : Object {  // Build 774.
  static constexpr Iid iid = "C979903E-D4CA-4228-92EB-47EE3FA96EAB";

  Outcome<> set_background(Color color) { return run<27>(color); }
};

struct Environment : Object {
  static constexpr Iid iid = "B96D755E-0319-4E92-A296-23436F46A1FC";
  static constexpr Iid completed_iid = "4E8A3389-C9D8-4BD2-B6B5-124FEE6CC14D";

  Outcome<> create_controller(HWND parent, Completed<Object*>::Function done) {
    const auto handler =
        Completed<Object*>::create("6C4819F3-C9B7-4260-8127-C9F5BDE7F68C", std::move(done));
    return run<3>(parent, handler.get());
  }

  /// `headers` is lines of "Name: value".
  Outcome<Ptr<WebResourceResponse>> create_response(IStream& body, std::int32_t status,
                                                    std::string_view reason,
                                                    std::string_view headers) {
    return get<4, WebResourceResponse>(&body, status, os::to_wide(reason).c_str(),
                                       os::to_wide(headers).c_str());
  }
};

}  // namespace qm::shell::webview2
