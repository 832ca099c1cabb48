#include "label.h"

#include "formmarkup.h"
#include "jsfunction.h"

#include <string>
#include <utility>

using emscripten::val;

namespace {

// Orca says the live regions that change together in the order the browser's events reach it,
// which now and then put a fill's second row before its first: the captions set in one turn of
// the event loop go into the form's status region once it is over, as one text, a sentence each
// in the order they were set (as platform/qt/label.cpp announces them).
struct PendingAnnouncement {
    val region = val::null();
    std::string text;
};
PendingAnnouncement pending;

void Announce(const val& label, const std::string& caption)
{
    if (pending.text.empty()) {
        pending.region = label.call<val>("closest", std::string(".TForm"));
        if (!pending.region.isNull())
            pending.region = pending.region.call<val>("querySelector", ":scope > ." + std::string(AnnouncementClass));
        if (pending.region.isNull())
            return;
        static const JsFunction said([](val) {
            PendingAnnouncement announcement = std::exchange(pending, {});
            announcement.region.set("textContent", announcement.text);
        });
        val::global("queueMicrotask")(said.Function());
    } else {
        pending.text += ". ";
    }
    pending.text += caption;
}

} // namespace

TLabel::TLabel(val element, std::string name, std::string caption)
    : TObject(std::move(element), StaticClassName, std::move(name), std::move(caption))
{
}

void TLabel::SetCaption(std::string_view caption)
{
    TObject::SetCaption(caption);
    if (!caption.empty())
        Announce(Element(), std::string(caption));
}
