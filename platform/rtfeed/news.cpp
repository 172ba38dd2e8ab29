// Headline lists and articles. A list never takes an item twice, so that
// subscribing again (after a reconnect) adds only what is new, and a
// headline's address stays valid until it is destroyed or the list closes.
#include "platform/rtfeed/rtnews.h"

#include "platform/rtfeed/internal/session.h"

#include <cstring>

namespace {

ll::feed::Session& session() { return ll::feed::Session::Get(); }

}  // namespace

RTNewsHeadlines::RTNewsHeadlines() : m_Complete(0) {}

RTNewsHeadlines::~RTNewsHeadlines() { Close(); }

int RTNewsHeadlines::Open(const char* symbol) {
    // Closing first drops the old subscription and clears items_, so items taken for the previous
    // symbol can be added again for the new one.
    Close();
    symbol_ = symbol ? symbol : "";
    // An empty symbol skips the check because it asks for the general news. A symbol that fails it
    // leaves the list closed and empty, with handle_ 0.
    if (!symbol_.empty() && !ll::feed::IsValidSymbol(symbol_)) return 0;
    handle_ = session().Register(ll::feed::Kind::News, this);
    return handle_ ? Subscribe() : 0;
}

void RTNewsHeadlines::Close() {
    if (handle_) {
        const uint32_t handle = handle_;
        // The close is sent before the handle is unregistered. Zeroing handle_ afterwards makes a
        // second Close, or the destructor after a Close, send nothing.
        session().Send([&](ll::feed::FrameWriter& out) { out.Handle(ll::feed::CLOSE, handle); });
        session().Unregister(handle);
        handle_ = 0;
    }
    headlines_.clear();
    items_.clear();
    m_Complete = 0;
}

int RTNewsHeadlines::Reconnect() { return handle_ ? Subscribe() : 0; }

int RTNewsHeadlines::Subscribe() {
    m_Complete = 0;
    // A failed send returns 0 but keeps handle_ and symbol_, so Reconnect can still subscribe.
    return session().Send([&](ll::feed::FrameWriter& out) { out.News(handle_, symbol_); }) ? 1 : 0;
}

void RTNewsHeadlines::Add(const RTHeadline& headline) {
    // strnlen stops at the field's 22 bytes, so an item without a NUL is not read past its end.
    const std::string item(headline.item, strnlen(headline.item, sizeof headline.item));
    // DestroyHeadline leaves items_ alone, so a destroyed headline that is sent again is dropped
    // here too.
    if (!items_.insert(item).second) return;
    // The vector holds pointers, so its growth moves those and not the records callers point to.
    headlines_.push_back(std::make_unique<RTHeadline>(headline));
}

int RTNewsHeadlines::GetHeadlineCount() { return static_cast<int>(headlines_.size()); }

RTHeadline* RTNewsHeadlines::GetHeadline(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= headlines_.size()) return nullptr;
    return headlines_[static_cast<std::size_t>(index)].get();
}

int RTNewsHeadlines::FindIndex(const RTHeadline* headline) {
    // Compares addresses, not items: a caller's copy of a headline gives -1.
    for (std::size_t i = 0; i < headlines_.size(); ++i)
        if (headlines_[i].get() == headline) return static_cast<int>(i);
    return -1;
}

void RTNewsHeadlines::DestroyHeadline(int index) {
    // Later headlines move down one index: after destroying 2, the former 3 is at 2.
    if (index >= 0 && static_cast<std::size_t>(index) < headlines_.size()) headlines_.erase(headlines_.begin() + index);
}

RTArticle::RTArticle() = default;

RTArticle::~RTArticle() {
    if (handle_) session().Unregister(handle_);
}

void RTArticle::OnLine(const char*, int) {}

int RTArticle::GetArticleText(RTHeadline& headline) {
    if (handle_) session().Unregister(handle_);  // lines still coming for the request before go nowhere
    handle_ = session().Register(ll::feed::Kind::Article, this);
    const std::string item(headline.item, strnlen(headline.item, sizeof headline.item));
    return handle_ && session().Send([&](ll::feed::FrameWriter& out) { out.Article(handle_, item); }) ? 1 : 0;
}
