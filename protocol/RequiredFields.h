#pragma once

#include <google/protobuf/message.h>

namespace protocol {

// Every required field is written on the wire. A sender that leaves one unset
// sends its default, as a newly made message holds it (a new req is
// CreateSession). protobuf would otherwise leave an unset field out.
class RequiredFields {
public:
    // Sets each unset required scalar, string and enumeration field to its
    // default, in the message and in every nested message that is present. A
    // required message field that is absent stays absent: there is no record to
    // send. A field whose value was kept aside as unknown (an enumeration value
    // this build does not list) is left to that value.
    static void FillDefaults(google::protobuf::Message& message);
};

} // namespace protocol
