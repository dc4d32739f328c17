/*
 * Plays the browser's side of the events: an order from the script becomes an argument object,
 * which is lent to the handlers that the host has added, and what the host does with it becomes
 * the answer. The objects' methods write to local variables through references, which works
 * because raise runs the handlers before it returns. Completions of asynchronous calls take
 * another path: finish runs what was stored when the call began.
 */
#include <ranges>

#include "runtime.hpp"

namespace stand_in {
namespace {

void raise(Event event, Object* details) {
  if (runtime().controller == nullptr || !runtime().controller->is_held()) {
    return tell_fault("the view is gone, because its controller has no reference left");
  }
  const auto [first, last] = runtime().handlers.equal_range(event);
  // Works on a copy, because a handler may change the map while it runs; closing the view, for
  // one, clears it. The copies also keep the handlers referenced until the loop ends.
  for (const auto& [_, handler] : std::vector<std::pair<Event, Handler>>(first, last)) {
    runtime().view->lend([&](Word view) {  //
      details->lend([&](Word lent) { handler.invoke(view, lent); });
    });
  }
  // By now each handler has returned, so a reference still held means that the host kept the
  // arguments too long.
  details->expect_released();
}

Method giving(std::string text) {
  return [=](const Arguments& in) { return in[0].give(text); };
}

// Holds a reference to `flag`, so the variable must outlive the last call of the method.
Method storing(bool& flag) {
  return [&flag](const Arguments& in) {
    flag = in[0].flag();
    return S_OK;
  };
}

json::Value finish(const Order& order) {
  // Taken out before it runs, so the host's handler may begin a call of the same name without its
  // new entry being lost.
  const auto completion = runtime().unfinished.extract(order.text("call"));
  // The result comes as an unsigned number: 2147500037 is 0x80004005 and narrows to E_FAIL. A
  // missing one reads as zero, S_OK.
  completion.mapped()(static_cast<HRESULT>(order.number("result")));
  return {};
}

/// Answers whether the host let it go on.
json::Value navigate(Event event, const Order& order) {
  // Shared by all handlers of the event, so the last one to set it decides. Without a handler it
  // stays false and the navigation goes on.
  bool cancelled = false;
  raise(event, Object::make("NavigationStartingEventArgs", "5B495469-E119-438A-9B18-7604F25F2E49",
                            {{3, giving(order.text("uri"))}, {8, storing(cancelled)}}));
  return !cancelled;
}

/// Answers whether a window would open.
json::Value open_window(const Order&) {
  bool handled = false;
  raise(Event::new_window,
        Object::make("NewWindowRequestedEventArgs", "34ACB11C-FC37-4418-9132-F9C21D1EAFB9",
                     {{6, storing(handled)}}));
  return !handled;
}

json::Value post_message(const Order& order) {
  // Only a posted JSON string can be read as a string: "go" gives go, while {"a":1} gives
  // E_INVALIDARG.
  const auto as_string = [posted = json::parse(order.text("json")).value()](const Arguments& in) {
    const auto* text = posted.as<std::string>();
    return text ? in[0].give(*text) : E_INVALIDARG;
  };
  raise(Event::message,
        Object::make("WebMessageReceivedEventArgs", "0F99A40C-E962-4207-9E92-E3D542EFF849",
                     {{3, giving(order.text("source"))}, {5, as_string}}));
  return {};
}

/// Answers with the host's response, or null where the request would go to the network.
json::Value request(const Order& order) {
  auto* resource = Object::make("WebResourceRequest", "97055CD4-512C-4264-8B5F-E3F446CEA6A5",
                                {{3, giving(order.text("uri"))}});
  json::Value answer;
  const auto get_request = [&](const Arguments& in) { return resource->give(in[0]); };
  // The host passes back the pointer it got from create_response, which is the key to the
  // description stored there.
  const auto put_response = [&](const Arguments& in) {
    answer = runtime().responses.at(in[0].pointer<Object>());
    return S_OK;
  };
  raise(Event::resource,
        Object::make("WebResourceRequestedEventArgs", "453E667F-12C7-49D4-BE6D-DDBE7956F57A",
                     {{3, get_request}, {5, put_response}}));

  // Checked only after raise, since the host may hold the request and its responses until its
  // handler ends. Clearing the map then lets the next request start empty; `answer` has its own
  // copy.
  resource->expect_released();
  for (const auto* response : runtime().responses | std::views::keys) response->expect_released();
  runtime().responses.clear();
  return answer;
}

json::Value fail_process(const Order& order) {
  // The kind is written as 32 bits; a 64-bit write would spill past a variable of that width.
  const auto get_kind = [&](const Arguments& in) {
    *in[0].pointer<std::uint32_t>() = static_cast<std::uint32_t>(order.number("kind"));
    return S_OK;
  };
  raise(Event::process_failed,
        Object::make("ProcessFailedEventArgs", "8155A9A4-1474-4A86-8CAE-151B0FA6B8CA",
                     {{3, get_kind}}));
  return {};
}

}  // namespace

Orders event_orders() {
  return {{"finish", finish},
          {"navigate", std::bind_front(navigate, Event::navigation)},
          {"navigate_frame", std::bind_front(navigate, Event::frame_navigation)},
          {"open_window", open_window},
          {"post_message", post_message},
          {"request", request},
          {"fail_process", fail_process}};
}

}  // namespace stand_in
