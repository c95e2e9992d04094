// Sanitizer builds switch fibers with ucontext, whose bookkeeping the packaged Boost.Context library
// (built for the assembler backend) does not carry: the current activation record per OS thread lives here.
#if defined(BOOST_USE_UCONTEXT)

#include <boost/context/fiber.hpp>

namespace boost::context::detail {

namespace {
thread_local fiber_activation_record* currentRecord = nullptr;
thread_local std::size_t users = 0;
} // namespace

fiber_activation_record_initializer::fiber_activation_record_initializer() noexcept {
    if (users++ == 0) currentRecord = new fiber_activation_record();
}

fiber_activation_record_initializer::~fiber_activation_record_initializer() {
    if (--users == 0) {
        delete currentRecord;
        currentRecord = nullptr;
    }
}

fiber_activation_record*& fiber_activation_record::current() noexcept {
    thread_local static fiber_activation_record_initializer initializer;
    return currentRecord;
}

} // namespace boost::context::detail

#endif
