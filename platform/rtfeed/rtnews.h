// The feed's news: RTNewsHeadlines collects the headlines of one symbol or
// of the general news, oldest first, each kept at one address until it is
// destroyed or the list closes; RTArticle fetches the text behind a headline
// line by line.
#pragma once

#include "platform/rtfeed/rtrecords.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ll {
class FeedDispatch;
}

class FLINTO_API RTNewsHeadlines {
public:
    RTNewsHeadlines();
    RTNewsHeadlines(const RTNewsHeadlines&) = delete;
    RTNewsHeadlines& operator=(const RTNewsHeadlines&) = delete;
    ~RTNewsHeadlines();  // closes

    // Follows the news of the symbol, or the general news (every headline)
    // for null or ""; the headlines held so far arrive first, then
    // m_Complete is set and newer ones follow. Nonzero when asked (the list
    // is subscribed at the next connect when the service is not connected).
    int Open(const char* symbol);
    // Ends the subscription and frees every headline.
    void Close();
    // Subscribes again; headlines already held (or destroyed) are not added
    // twice. Nonzero when asked.
    int Reconnect();

    int GetHeadlineCount();
    // Null outside 0 to GetHeadlineCount() - 1.
    RTHeadline* GetHeadline(int index);
    // The index of a headline of this list, or -1.
    int FindIndex(const RTHeadline* headline);
    // Frees the headline and removes it from the list.
    void DestroyHeadline(int index);

    int m_Complete;  // 1 once the headlines held by the feed have all arrived

private:
    friend class ll::FeedDispatch;
    int Subscribe();
    void Add(const RTHeadline& headline);

    uint32_t handle_ = 0;
    std::string symbol_;
    std::vector<std::unique_ptr<RTHeadline>> headlines_;
    std::set<std::string> items_;  // every item this list took, destroyed ones too
};

class FLINTO_API RTArticle {
public:
    RTArticle();
    RTArticle(const RTArticle&) = delete;
    RTArticle& operator=(const RTArticle&) = delete;
    virtual ~RTArticle();

    // A line of the article; last is nonzero on its final line. An article
    // the feed does not have arrives as one empty last line.
    virtual void OnLine(const char* text, int last);

    // Asks for the article behind the headline; nonzero when asked. Its
    // lines then come through OnLine; a new request ends the one before.
    int GetArticleText(RTHeadline& headline);

private:
    friend class ll::FeedDispatch;
    uint32_t handle_ = 0;
};
