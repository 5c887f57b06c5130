/*
 * Runs queued pieces on formatter threads and passes their text to one writer thread, which writes
 * them in the order of the Add calls. Add puts each slot in two queues under one mutex: waiting_
 * feeds whichever formatter is free, and inOrder_ fixes the writing order and limits how much is
 * in hand. Written slots go to spare_, so their buffers serve later pieces. With no threads, Add
 * does everything on the calling thread.
 */
#include "export/mesh/OrderedText.h"

#include <algorithm>

namespace ExporterImporter {

namespace {

// The caller gathers the corners and one thread writes the file; the rest format. No formatters on one or
// two cores: the caller then makes and writes each piece itself.
size_t FormatterCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count is reported as 0 and also gives 0 here, so the unsigned subtraction
    // cannot wrap. 4 cores give 2 formatters; 8 or more give 6.
    return cores > 2 ? std::min<size_t>(cores - 2, 6) : 0;
}

}  // namespace

OrderedTextWriter::OrderedTextWriter(AtomicFileWriter& file) : file_(file) {
    const size_t formatters = FormatterCount();
    inHandLimit_ = 2 * formatters + 2;
    if (formatters == 0) return;
    for (size_t i = 0; i < formatters; ++i) threads_.emplace_back([this] { Format(); });
    threads_.emplace_back([this] { WriteInOrder(); });
}

OrderedTextWriter::~OrderedTextWriter() {
    {
        // Set under the mutex, so a thread that has just tested its condition cannot go to sleep
        // and miss the notification.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    formatted_.notify_all();
    threads_.clear();  // joins
}

void OrderedTextWriter::Format() {
    std::unique_lock lock(mutex_);
    for (;;) {
        started_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        Slot& slot = *waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        try {
            slot.piece(slot.text);
        } catch (...) {
            slot.error = std::current_exception();
        }
        slot.piece = nullptr;  // what it held goes now, not when the piece is written
        lock.lock();
        slot.done = true;
        formatted_.notify_all();
    }
}

void OrderedTextWriter::WriteInOrder() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Only the front slot is tested: a later piece that is done early waits its turn, which
        // keeps the order.
        formatted_.wait(lock, [this] { return stopping_ || (!inOrder_.empty() && inOrder_.front()->done); });
        if (stopping_) return;
        Slot& slot = *inOrder_.front();
        std::exception_ptr error = slot.error;
        if (!error && !error_) {
            // The slot stays at the front of inOrder_ during the unlocked write, so Finish cannot
            // see an empty queue before the bytes are written.
            lock.unlock();
            try {
                file_.Write(slot.text.data(), slot.text.size());
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
        }
        if (error && !error_) error_ = error;
        spare_.push_back(std::move(inOrder_.front()));
        inOrder_.pop_front();
        written_.notify_all();
    }
}

void OrderedTextWriter::ThrowIfFailed() {
    if (error_) std::rethrow_exception(error_);
}

void OrderedTextWriter::Add(Piece piece) {
    if (threads_.empty()) {  // made and written here
        if (spare_.empty()) spare_.push_back(std::make_unique<Slot>());
        TextPiece& text = spare_.back()->text;
        piece(text);
        file_.Write(text.data(), text.size());
        return;
    }
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return error_ || inOrder_.size() < inHandLimit_; });
    ThrowIfFailed();
    std::unique_ptr<Slot> slot;
    if (!spare_.empty()) {
        slot = std::move(spare_.back());
        spare_.pop_back();
    } else {
        slot = std::make_unique<Slot>();
    }
    slot->piece = std::move(piece);
    slot->done = false;
    slot->error = nullptr;
    // inOrder_ owns the slot and waiting_ only borrows it; the pointer stays valid because the
    // writer removes a slot only once it is done.
    waiting_.push_back(slot.get());
    inOrder_.push_back(std::move(slot));
    lock.unlock();
    started_.notify_one();
}

void OrderedTextWriter::Finish() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return error_ || inOrder_.empty(); });
    ThrowIfFailed();
}

}  // namespace ExporterImporter
