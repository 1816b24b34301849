/*
 * Holds pending sound events in one static list, in the order pushed, until they are drained or
 * reset.
 */
#include "engine/AudioEvents.hpp"

#include <utility>

namespace tessivane {

namespace {

std::vector<AudioEvent>& Queue() {
    static std::vector<AudioEvent> queue;
    return queue;
}

} // namespace

void AudioEvents::Push(AudioEvent event) {
    Queue().push_back(std::move(event));
}

std::vector<AudioEvent> AudioEvents::Drain() {
    std::vector<AudioEvent> drained;
    // Swapping hands over the events without copying them and leaves the queue empty.
    drained.swap(Queue());
    return drained;
}

const std::vector<AudioEvent>& AudioEvents::Pending() {
    return Queue();
}

void AudioEvents::Reset() {
    Queue().clear();
}

} // namespace tessivane
