// The window-free transform core: sample generation, cosine table and FFT, data/result text,
// plot scales. Each lives in a file of its own beside this one.
namespace bromwich {}
