// Where the code an attribute configures out ends: generics and where
// clauses, parameters, fields and variants, trait and impl items, extern
// blocks, braces of an item macro before it, labels, guards and closures.
use kairon::Time;
use kairon_macros::time;

pub struct Wrap<const N: usize>;
pub trait Tr {
    fn m(&self) -> Time;
}
#[cfg(any())]
pub fn a<T: Into<u8>>(x: T) -> Wrap<{ 1 }> where T: Fn() -> u8 {
    let _ = time!(25:00);
    Wrap
}
#[cfg(any())]
impl<T: Into<u8>> Tr for Vec<T> where T: Fn() -> u8 {
    fn m(&self) -> Time { time!(25:00) }
}
pub fn params(#[cfg(any())] _x: [u8; 2], _y: u8) -> Time {
    time!(24:00)
}
pub struct Fields {
    #[cfg(any())]
    pub a: std::collections::HashMap<u8, u8>,
    pub b: [u8; 2],
}
pub enum Variants {
    #[cfg(any())]
    A(std::collections::HashMap<u8, u8>),
    B,
}
impl Tr for Fields {
    #[cfg(any())]
    fn m(&self) -> Time { time!(25:00) }
    #[cfg(all())]
    fn m(&self) -> Time { time!(26:00) }
}
thread_local! {
    static X: u8 = 1;
}
#[cfg(any())]
fn after_braces() -> Time { time!(25:00) }
extern "C" {
    #[cfg(any())]
    fn gone() -> [u8; { let _ = time!(25:00); 1 }];
}
#[cfg(any())]
unsafe extern "C" fn abi() -> Time { time!(25:00) }
#[cfg(any())]
pub(crate) const fn konst() -> Time { time!(25:00) }
#[cfg(any())]
macro_rules! parens ( () => { time!(25:00) } );
#[cfg(any())]
type Alias = [u8; { let _ = time!(25:00); 1 }];
pub fn labeled() -> Time {
    #[cfg(any())]
    'a: {
        time!(25:00);
        break 'a;
    }
    #[cfg(any())]
    if true { time!(25:00); }
    time!(27:00)
}
pub fn more(x: Option<u8>) -> u8 {
    let y = 0;
    #[cfg(any())]
    let _ = Fields { b: [time!(25:00).hour(), 1] };
    let _ = match x {
        #[cfg(any())]
        Some(v) if v > 0 => { time!(25:00); 1 }
        Some(_) => { time!(28:00); 2 }
        None => 3,
    };
    let f = |v: u8| {
        #[cfg(any())]
        time!(25:00);
        v
    };
    #[cfg(any())]
    return time!(25:00).hour();
    let _ = time!(29:00);
    f(y)
}
pub fn guards(v: Vec<u8>) -> u8 {
    match v.len() {
        0 | 1 if v.is_empty() => 0,
        #[cfg(any())]
        _ if {
            time!(25:00);
            true
        } => 1,
        _ => time!(38:00).hour(),
    }
}
pub struct Holder<T> {
    pub t: T,
}
pub fn patterns() -> u8 {
    #[cfg(any())]
    let Holder { t } = Holder { t: time!(25:00) };
    time!(39:00).hour()
}
#[cfg(any())] pub const ONE_LINE: Time = time!(25:00); pub const NEXT: Time = time!(40:00);
