# The content loaders are tested with the real image decoder.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/services/HostImage.cpp)
