#include "hosts/windows/page_view.hpp"

#include <shlwapi.h>

#include <tuple>

#include "hosts/windows/webview2/runtime.hpp"
#include "qm_core/report.hpp"

namespace qm::shell {
namespace {

using com::Outcome;

// Requests to it are answered before they reach the network. A name under "localhost" makes the
// page a secure context, and is never looked up.
constexpr std::string_view origin = "http://app.localhost";

constexpr std::string_view transport = R"({
  send: (text) => window.chrome.webview.postMessage(text),
  receive: (handler) => window.chrome.webview.addEventListener("message", ({ data }) => handler(data)),
})";

/// Another program uses the data folder with other options, and trying again cannot help.
constexpr HRESULT data_folder_in_use = __HRESULT_FROM_WIN32(ERROR_INVALID_STATE);

std::string advice_for(com::Error error) {
  return fmt::format(
      "{} Install the Evergreen WebView2 Runtime from "
      "https://developer.microsoft.com/microsoft-edge/webview2/ and try again.",
      error.code == webview2::not_installed
          ? "The Microsoft Edge WebView2 Runtime is not installed."
          : fmt::format("The Microsoft Edge WebView2 Runtime did not start: {}.", error));
}

Outcome<> hide_the_browser(webview2::View& view) {
  QM_ASSIGN(const auto settings, view.settings());
  QM_TRY(settings->enable_dev_tools(FALSE));
  QM_TRY(settings->enable_context_menus(FALSE));
  QM_TRY(settings->enable_status_bar(FALSE));
  QM_TRY(settings->enable_zoom_control(FALSE));
  const auto newer = settings->query<webview2::Settings3>();
  return newer ? (*newer)->enable_browser_keys(FALSE) : Outcome<>{};
}

Outcome<> set_background(webview2::Controller& controller, Color color) {
  const auto newer = controller.query<webview2::Controller2>();
  return newer ? (*newer)->set_background({255, color.red, color.green, color.blue}) : Outcome<>{};
}

std::string header_lines(const AssetResponse& response) {
  auto lines = fmt::format("Content-Type: {}", response.content_type);
  for (const auto& [name, value] : response.headers) lines += fmt::format("\n{}: {}", name, value);
  return lines;
}

/// Nobody waits for the outcome of an event, so a failure can only be reported.
void note(const Outcome<>& outcome) {
  if (!outcome) report("the web view refused a call: {}", outcome.error());
}

}  // namespace

PageChannel PageView::channel() { return {std::string{origin}, std::string{transport}}; }

// The steps.

template <class Product>
auto PageView::then(Outcome<> (PageView::*next_step)(Product)) {
  return [this, next_step, round = std::weak_ptr{round_}](HRESULT result, Product product) {
    if (round.expired()) return;
    const auto outcome = FAILED(result) ? com::check(result) : (this->*next_step)(product);
    if (!outcome) later([this, error = outcome.error()] { on_step_failed(error); });
  };
}

void PageView::later(Host::Task task) {
  loop_.post([task = std::move(task), round = std::weak_ptr{round_}] {
    if (!round.expired()) task();
  });
}

Result<> PageView::open() {
  round_ = std::make_shared<Round>();
  return map_error(
      webview2::create_environment(setup_.data_folder, then(&PageView::on_environment)),
      advice_for);
}

Outcome<> PageView::on_environment(webview2::Object* environment) {
  QM_ASSIGN(round_->environment, environment->query<webview2::Environment>());
  return round_->environment->create_controller(setup_.window, then(&PageView::on_controller));
}

Outcome<> PageView::on_controller(webview2::Object* controller) {
  QM_ASSIGN(round_->controller, controller->query<webview2::Controller>());
  QM_TRY(set_background(*round_->controller, setup_.background));
  follow_window();

  QM_ASSIGN(round_->view, round_->controller->view());
  QM_TRY(hide_the_browser(*round_->view));
  QM_TRY(listen(*round_->view));
  return round_->view->add_document_script(setup_.page.script, then(&PageView::on_script_added));
}

Outcome<> PageView::on_script_added(const wchar_t*) {
  QM_TRY(round_->view->navigate(setup_.page.address));
  retried_ = false;
  return {};
}

void PageView::on_step_failed(com::Error error) {
  // A start can collide with a browser process that is just ending, as after a self-update.
  const bool hopeless = error.code == webview2::not_installed || error.code == data_folder_in_use;
  if (!hopeless && !std::exchange(retried_, true)) return reopen();
  close();
  events_.on_view_failed(advice_for(error));
}

void PageView::reopen() {
  close();
  if (const auto opened = open(); !opened) events_.on_view_failed(opened.error());
}

void PageView::close() {
  const auto round = std::move(round_);
  if (round && round->controller) std::ignore = round->controller->close();
}

// What the host asks of the view. These calls fail only once the browser process has gone, and
// `recover` deals with that.

void PageView::follow_window() {
  if (!round_ || !round_->controller) return;
  auto& controller = *round_->controller;
  const HWND window = setup_.window;

  // A minimised window is a stub, and the page must not be laid out for that.
  if (RECT area; !IsIconic(window) && GetClientRect(window, &area)) {
    std::ignore = controller.set_bounds(area);
    std::ignore = controller.notify_parent_moved();
  }
  const bool visible = IsWindowVisible(window) && !IsIconic(window);
  std::ignore = controller.set_visible(visible);
  if (visible && GetFocus() == window) std::ignore = controller.take_focus();
}

void PageView::send(std::string_view text) {
  if (round_ && round_->view) std::ignore = round_->view->post_json(text);
}

// What the view asks of the host.

Outcome<> PageView::listen(webview2::View& view) {
  const auto with = [this](auto handle) {
    return [this, handle, round = std::weak_ptr{round_}](auto& event) {
      if (!round.expired()) note((this->*handle)(event));
    };
  };
  QM_TRY(view.on_navigation(with(&PageView::guard_navigation)));
  QM_TRY(view.on_frame_navigation(with(&PageView::guard_navigation)));
  QM_TRY(view.on_new_window([](auto& event) { note(event.mark_handled()); }));
  QM_TRY(view.on_message(with(&PageView::pass_message)));
  QM_TRY(view.on_process_failed(with(&PageView::recover)));
  QM_TRY(view.on_resource(with(&PageView::serve)));
  return view.add_resource_filter(fmt::format("{}/*", origin));
}

Outcome<> PageView::guard_navigation(webview2::NavigationStarting& event) {
  const auto address = event.uri();
  return address && events_.may_navigate(*address) ? Outcome<>{} : event.cancel();
}

Outcome<> PageView::pass_message(webview2::WebMessageReceived& event) {
  QM_ASSIGN(const auto source, event.source());
  if (const auto text = event.text()) events_.on_page_message(source, *text);
  return {};
}

Outcome<> PageView::serve(webview2::WebResourceRequested& event) {
  QM_ASSIGN(const auto request, event.request());
  QM_ASSIGN(const auto address, request->uri());
  const AssetResponse asset = events_.on_asset_request(address);

  // The runtime reads the body later and on another thread, so the stream has its own copy.
  const com::Ptr<IStream> body{SHCreateMemStream(reinterpret_cast<const BYTE*>(asset.body.data()),
                                                 static_cast<UINT>(asset.body.size()))};
  if (!body) return fail(com::Error{E_OUTOFMEMORY});
  QM_ASSIGN(const auto response,
            round_->environment->create_response(
                *body, asset.status, asset.status == 200 ? "OK" : "Error", header_lines(asset)));
  return event.set_response(*response);
}

Outcome<> PageView::recover(webview2::ProcessFailed& event) {
  using enum webview2::ProcessFailedKind;
  QM_ASSIGN(const auto kind, event.kind());
  if (kind == browser_exited) later([this] { reopen(); });
  if (kind == renderer_exited) later([this] { note(round_->view->reload()); });
  return {};  // The runtime mends the other kinds itself.
}

}  // namespace qm::shell
