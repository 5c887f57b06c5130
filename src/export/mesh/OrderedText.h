#pragma once
// Text made on worker threads and written in the order it was asked for. The text mesh exports hand it
// one piece at a time (one mesh's corner lines, some thousands of face lines): several pieces are
// formatted at once, and a thread of its own writes them front to back, while the caller gathers the next.
// Only a few pieces are in hand at once, so it holds a few pieces' text, never the file's.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "export/AtomicFileWriter.h"

namespace ExporterImporter {

// A piece's text, written in place: Room gives at least `size` bytes (uninitialised; the buffer keeps its
// size for the next piece), End marks where the text stops.
class TextPiece {
  public:
    char* Room(size_t size) {
        if (size > capacity_) {
            data_ = std::make_unique_for_overwrite<char[]>(size);
            capacity_ = size;
        }
        length_ = 0;
        return data_.get();
    }
    void End(const char* end) { length_ = static_cast<size_t>(end - data_.get()); }
    const char* data() const { return data_.get(); }
    size_t size() const { return length_; }

  private:
    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0, length_ = 0;
};

class OrderedTextWriter {
  public:
    // Makes the text of one piece. It runs on a worker thread: it may read only what stays unchanged
    // until Finish, and must not touch the file.
    using Piece = std::function<void(TextPiece& text)>;

    // Nothing else may write to `file` from the first Add until Finish returns.
    explicit OrderedTextWriter(AtomicFileWriter& file);
    // Stops the threads; pieces not written by Finish are dropped.
    ~OrderedTextWriter();
    OrderedTextWriter(const OrderedTextWriter&) = delete;
    OrderedTextWriter& operator=(const OrderedTextWriter&) = delete;

    // Queues a piece after every earlier one; waits while too many are in hand. Rethrows what a piece or
    // the file threw.
    void Add(Piece piece);
    // Waits until every piece added is written, in order; rethrows as Add does.
    void Finish();

  private:
    struct Slot {
        Piece piece;
        TextPiece text;
        bool done = false;
        std::exception_ptr error;
    };
    void Format();
    void WriteInOrder();
    void ThrowIfFailed();

    AtomicFileWriter& file_;
    size_t inHandLimit_;
    std::mutex mutex_;
    std::condition_variable started_, formatted_, written_;
    std::deque<std::unique_ptr<Slot>> inOrder_;  // added and not yet written
    std::deque<Slot*> waiting_;                  // not yet started
    std::vector<std::unique_ptr<Slot>> spare_;   // written, their buffers kept
    std::exception_ptr error_;                   // the first failure; nothing is written after it
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // the formatters, then the writer
};

}  // namespace ExporterImporter
