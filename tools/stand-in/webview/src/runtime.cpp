/*
 * Builds the environment, controller, view and settings as tables of numbered methods, with their
 * state in one shared Runtime. create_environment connects to the script and begins the handover
 * of the environment; from there the host reaches a controller, then the view and its settings.
 * Many methods only tell the script of the call. Asynchronous ones store their completion in
 * `unfinished` under the call's name, where the order "finish" picks it up, and added handlers
 * wait in `handlers` for the script to raise their event.
 */
#include "runtime.hpp"

#include <objbase.h>

#include <cstdlib>

#include "qm_core/text.hpp"

namespace stand_in {
namespace {

/// Adds an interface that came with the given build, unless STAND_IN_WEBVIEW_BUILD is older.
Object* extend(Object* base, int build, Object* extension) {
  const char* played = std::getenv("STAND_IN_WEBVIEW_BUILD");
  // Without the variable, each extension is there. With 800 played, one from build 864 is left out
  // and one from 774 stays. The base comes back either way.
  return played != nullptr && std::atoi(played) < build ? base : base->with(extension);
}

/// A method that only tells the script that it was called, with what `read` makes of its arguments.
Method told(std::string name, std::function<json::Array(const Arguments&)> read) {
  return [=](const Arguments& in) {
    tell_call(name, read(in));
    return S_OK;
  };
}
json::Array nothing(const Arguments&) { return {}; }
json::Array one_flag(const Arguments& in) { return {in[0].flag()}; }
json::Array one_number(const Arguments& in) { return {in[0].number()}; }
json::Array one_text(const Arguments& in) { return {in[0].text()}; }

// Each call hands out the same object with one more reference, which the host must release.
Method giving(Object* object) {
  return [=](const Arguments& in) { return object->give(in[0]); };
}

Method adding(Event event, std::string handler_iid) {
  return [=](const Arguments& in) {
    // The Handler takes its own reference, as the host may drop its own after this call. The token
    // written below is the number of handlers now held: 1 for the first, 2 for the second.
    runtime().handlers.emplace(event, Handler{in[0], handler_iid});
    *in[1].pointer<std::int64_t>() = std::ssize(runtime().handlers);
    return S_OK;
  };
}

/// Tells of an asynchronous call, whose handler gets `product` once the script lets it finish.
HRESULT begin(const std::string& call, json::Array arguments, Handler handler, Object* product) {
  // Stored before the script hears of the call, so that its order to finish finds the entry. The
  // name is the key, so only one call of a name can be pending.
  runtime().unfinished[call] = [=](HRESULT result) {
    if (FAILED(result)) return handler.invoke(static_cast<DWORD>(result), 0);
    // The product is only lent: the host must add a reference to keep it after the handler.
    product->lend([&](Word lent) { handler.invoke(S_OK, lent); });
  };
  tell_call(call, std::move(arguments));
  return S_OK;
}

Object* make_settings() {
  // The keys are slots, counted from zero with IUnknown's three first, so 3 is an interface's
  // first own method. A slot left out is told as a fault when the host calls it.
  auto* settings = Object::make("Settings", "E562E4F0-D7FA-43AC-8D71-C05150499F00",
                                {{10, told("put_IsStatusBarEnabled", one_flag)},
                                 {12, told("put_AreDevToolsEnabled", one_flag)},
                                 {14, told("put_AreDefaultContextMenusEnabled", one_flag)},
                                 {18, told("put_IsZoomControlEnabled", one_flag)}});
  // The extension has just its own slot here, so an inherited setter such as slot 10 must be
  // called through the base.
  return extend(settings, 864,
                Object::make("Settings3", "FDB5AB74-AF33-4854-84F0-0A631DEB5EBA",
                             {{24, told("put_AreBrowserAcceleratorKeysEnabled", one_flag)}}));
}

HRESULT add_script(const Arguments& in) {
  const Handler handler{in[1], "B99369F3-9B11-47B5-BC6F-8E7895FCEA17"};
  runtime().unfinished["AddScript"] = [=](HRESULT result) {
    // This completion passes a string and not an object, so it cannot go through begin. The
    // literal outlives the call.
    handler.invoke(static_cast<DWORD>(result), reinterpret_cast<Word>(L"1"));
  };
  tell_call("AddScript", one_text(in));
  return S_OK;
}

Object* make_view() {
  const auto filter = [](const Arguments& in) { return json::Array{in[0].text(), in[1].number()}; };
  // make_settings runs once per view, so slot 3 gives the same settings each time.
  return Object::make(
      "WebView", "76ECEACB-0462-4D94-AC83-423A6793775E",
      {{3, giving(make_settings())},
       {5, told("Navigate", one_text)},
       {7, adding(Event::navigation, "9ADBE429-F36D-432B-9DDC-F8881FBD76E3")},
       {17, adding(Event::frame_navigation, "9ADBE429-F36D-432B-9DDC-F8881FBD76E3")},
       {25, adding(Event::process_failed, "79E0AEA4-990B-42D9-AA1D-0FCC2E5BC7F1")},
       {27, add_script},
       {31, told("Reload", nothing)},
       {32, told("PostWebMessageAsJson", one_text)},
       {34, adding(Event::message, "57213F19-00E6-49FA-8E07-898EA01ECBD2")},
       {44, adding(Event::new_window, "D4C185FE-C81C-4989-97AF-2D3FA7AB5651")},
       {55, adding(Event::resource, "AB00B74C-15F1-4646-80E8-E76341D25D71")},
       {57, told("AddFilter", filter)}});
}

Object* make_controller(Object* view) {
  const auto bounds = [](const Arguments& in) {
    // A RECT of 16 bytes does not fit a register, so the x64 convention passes its address. The
    // script gets left, top, right and bottom, not a size.
    const auto& edges = *in[0].pointer<std::array<std::int32_t, 4>>();
    return json::Array(edges.begin(), edges.end());
  };
  const auto close = [](const Arguments&) {
    if (Handler::is_running()) tell_fault("the view was closed inside one of its handlers");
    // Drops the references to the host's handlers, so later events reach none of them. A raise
    // under way still has its copies.
    runtime().handlers.clear();
    tell_call("Close");
    return S_OK;
  };
  auto* controller = Object::make("Controller", "4D00C0D1-9434-4EB6-8078-8697A560334F",
                                  {{4, told("put_IsVisible", one_flag)},
                                   {6, told("put_Bounds", bounds)},
                                   {12, told("MoveFocus", one_number)},
                                   {23, told("NotifyParentWindowPositionChanged", nothing)},
                                   {24, close},
                                   {25, giving(view)}});
  // The colour is a struct of four bytes, alpha first, passed by value in one register. It is told
  // as one number with alpha lowest: opaque black is 255.
  return extend(controller, 774,
                Object::make("Controller2", "C979903E-D4CA-4228-92EB-47EE3FA96EAB",
                             {{27, told("put_DefaultBackgroundColor", one_number)}}));
}

HRESULT create_controller(const Arguments& in) {
  if (!IsWindow(in[0].pointer<HWND__>())) return E_INVALIDARG;
  // Recorded before the script finishes the call, but raise refuses events until the host holds
  // the controller.
  runtime().view = make_view();
  runtime().controller = make_controller(runtime().view);
  return begin("CreateController", {in[0].word}, {in[1], "6C4819F3-C9B7-4260-8127-C9F5BDE7F68C"},
               runtime().controller);
}

std::string read_stream(IStream* stream) {
  std::string bytes;
  std::array<char, 16384> buffer;
  ULONG count = 0;
  // A short read is not the end; only a failure or zero bytes stops the loop. A null stream gives
  // an empty body.
  while (stream && SUCCEEDED(stream->Read(buffer.data(), buffer.size(), &count)) && count > 0) {
    bytes.append(buffer.data(), count);
  }
  return bytes;
}

HRESULT create_response(const Arguments& in) {
  // Without methods of its own, the response can only be queried, counted and passed back.
  auto* response = Object::make("WebResourceResponse", "AAFCC94F-FA27-48FD-97DF-830EF75AAEC9", {});
  // Everything is copied now, because the host's stream and strings need not outlast this call.
  // Base64 lets any bytes travel in JSON.
  runtime().responses[response] =
      json::Object{{"body", qm::base64_encode(read_stream(in[0].pointer<IStream>()))},
                   {"status", in[1].number()},
                   {"reason", in[2].text()},
                   {"headers", in[3].text()}};
  return response->give(in[4]);
}

}  // namespace

Runtime& runtime() {
  static auto* state = new Runtime;  // Never freed: at exit the host's handlers may be gone.
  return *state;
}

HRESULT create_environment(Route route, Argument data_folder, Argument handler) {
  APTTYPE apartment;
  APTTYPEQUALIFIER qualifier;
  if (FAILED(CoGetApartmentType(&apartment, &qualifier))) return CO_E_NOTINITIALIZED;
  // The handlers and orders depend on a thread that dispatches messages, so only a single-threaded
  // apartment is accepted, the main one or another.
  if (apartment != APTTYPE_STA && apartment != APTTYPE_MAINSTA) return RPC_E_CHANGED_MODE;

  Orders orders = event_orders();
  // merge keeps the entry already present, so a name used in two tables would leave the later one
  // unreachable.
  orders.merge(desktop_orders());
  orders.merge(watch_tray());
  if (!connect(std::move(orders))) return E_FAIL;

  // Null on the first call. Later, the host must have released the previous objects before it asks
  // for a new environment.
  for (const auto* earlier : {runtime().environment, runtime().controller, runtime().view}) {
    if (earlier != nullptr) earlier->expect_released();
  }
  auto* environment = Object::make("Environment", "B96D755E-0319-4E92-A296-23436F46A1FC",
                                   {{3, create_controller}, {4, create_response}});
  // On the direct route the host gets a bare IUnknown and must query it for the environment.
  // Calling slot 3 on it straight away is told as a fault.
  runtime().environment =
      route == Route::loader
          ? environment
          : Object::make("Delivery", "00000000-0000-0000-C000-000000000046", {})->with(environment);
  return begin("CreateEnvironment",
               {route == Route::loader ? "loader" : "direct", data_folder.text(),
                qm::os::from_wide(GetCommandLineW())},
               {handler, "4E8A3389-C9D8-4BD2-B6B5-124FEE6CC14D"}, runtime().environment);
}

}  // namespace stand_in
